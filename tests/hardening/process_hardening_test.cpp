#include "platform/linux/process_hardening.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// In a child process, since the change lasts for the rest of a process's life. The child ends
// with _exit: a leak check at exit could not inspect a process that is no longer dumpable.
TEST(ProcessHardeningTest, NoCoreFileAndNotDumpable) {
    EXPECT_EXIT(
        {
            const bool done = disableCoreDumps();
            rlimit core{};
            ::getrlimit(RLIMIT_CORE, &core);
            const bool noCore = core.rlim_cur == 0 && core.rlim_max == 0;
            ::_exit(done && noCore && ::prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The core-file limit of a running process, from /proc; nothing while it has not started.
std::optional<QString> coreLimit(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression line(QStringLiteral(R"(Max core file size\s+(\S+)\s+(\S+))"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(limits.readAll()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) + QLatin1Char('/') + match.captured(2);
}

// Both executables do it before anything else: their limit reads 0 as soon as they run their
// own code. The parent's limit is raised first so that a child cannot simply inherit a 0.
struct Executable {
    const char* name;
    const char* path;
    QStringList arguments; // keep it running (the tool waits for a packet on standard input)
};

class ExecutableHardeningTest : public ::testing::TestWithParam<Executable> {};

TEST_P(ExecutableHardeningTest, DisablesCoreDumpsAtStart) {
    rlimit before{};
    ::getrlimit(RLIMIT_CORE, &before);
    rlimit raised = before;
    raised.rlim_cur = raised.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &raised), 0);
    if (raised.rlim_cur == 0)
        GTEST_SKIP() << "core files are already forbidden for this test process";

    QProcess program;
    program.start(QString::fromUtf8(GetParam().path), GetParam().arguments);
    ASSERT_TRUE(program.waitForStarted());
    ::setrlimit(RLIMIT_CORE, &before);
    std::optional<QString> limit;
    // Polls until the program's own code has run; the deadline only ends a failing test.
    for (int attempt = 0; attempt < 6000 && program.state() == QProcess::Running; ++attempt) {
        limit = coreLimit(program.processId());
        if (limit == QStringLiteral("0/0"))
            break;
        program.waitForFinished(5);
    }
    program.kill();
    program.waitForFinished();
    EXPECT_EQ(limit.value_or(QStringLiteral("unreadable")).toStdString(), "0/0");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ExecutableHardeningTest,
    ::testing::Values(
        Executable{"Desktop", QUILLMARK_PROGRAM, {}},
        Executable{"CommandLine", QUILLMARK_CLI, {QStringLiteral("decrypt"), QStringLiteral("-")}}),
    [](const ::testing::TestParamInfo<Executable>& info) { return std::string(info.param.name); });

} // namespace
