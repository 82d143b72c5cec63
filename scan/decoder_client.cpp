#include "scan/decoder_client.h"

#include "i18n/translate.h"
#include "platform/private_module.h"
#include "scan/decoder_reply.h"
#include "scan/packets_in_image.h"
#include "storage/posix_file.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {
using posix_file::Descriptor;
using Clock = std::chrono::steady_clock;

// More than the QR codes of twenty pages could hold: a longer answer is not a decoder's.
constexpr qsizetype maxReplyBytes = 4 * 1024 * 1024;

[[noreturn]] void refuse(const char* key) {
    throw ImageScanError(translate(QString::fromLatin1(key)).toStdString());
}

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
};

Pipe newPipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        refuse("scan_unsafe");
    return {fds[0], fds[1]};
}

void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A write into the pipe of a decoder that has died raises SIGPIPE, which would end the app:
// this thread holds it back and drops it.
class HeldBackSigpipe {
public:
    HeldBackSigpipe() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
    }
    ~HeldBackSigpipe() {
        const timespec now{};
        while (sigtimedwait(&pipeSignal_, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldBackSigpipe(const HeldBackSigpipe&) = delete;
    HeldBackSigpipe& operator=(const HeldBackSigpipe&) = delete;

private:
    sigset_t pipeSignal_{};
    sigset_t previous_{};
};

std::vector<QByteArray> argumentsOf(const DecoderProgram& program, ScanFormat format,
                                    const DecoderLimits& limits) {
    std::vector<QByteArray> arguments{program.path.toLocal8Bit()};
    for (const QString& argument : program.arguments)
        arguments.push_back(argument.toLocal8Bit());
    arguments.push_back(QByteArray::number(static_cast<int>(format)));
    arguments.push_back(currentLanguage().toLatin1());
    arguments.push_back(QByteArray::number(qint64{limits.pdfBudget.count()}));
    return arguments;
}

// The app's environment, with glibc's allocator told to ask for huge pages: a decoder is a fresh
// process whose every page of a photo's copies is a fault, and huge pages make those faults a
// fifth (about 10 ms fewer for a 12-megapixel photo).
std::vector<QByteArray> decoderEnvironment() {
    const QByteArray tunable = "glibc.malloc.hugetlb=1";
    const QByteArray name = "GLIBC_TUNABLES=";
    std::vector<QByteArray> environment;
    QByteArray tunables = name + tunable;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        if (variable.startsWith(name))
            tunables = variable + ':' + tunable;
        else
            environment.push_back(variable);
    }
    environment.push_back(tunables);
    return environment;
}

std::vector<char*> pointersTo(const std::vector<QByteArray>& strings) {
    std::vector<char*> pointers;
    for (const QByteArray& string : strings)
        pointers.push_back(const_cast<char*>(string.constData()));
    pointers.push_back(nullptr);
    return pointers;
}

// One decoder process: started on construction with the two pipes as its standard input and
// output and nothing else of ours; killed and reaped on destruction unless it ended already.
class DecoderRun {
public:
    DecoderRun(const DecoderProgram& program, ScanFormat format, const DecoderLimits& limits) {
        try {
            start(program, format, limits);
        } catch (...) {
            end();
            throw;
        }
    }
    ~DecoderRun() { end(); }
    DecoderRun(const DecoderRun&) = delete;
    DecoderRun& operator=(const DecoderRun&) = delete;

    // Feeds `bytes` and collects the answer until the process ends; false when the deadline or
    // the cancellation came first.
    bool run(const QByteArray& bytes, Clock::time_point deadline, int wakeFd) {
        qsizetype written = 0;
        for (;;) {
            if (written == bytes.size())
                closeInput();
            pollfd waits[] = {{wakeFd, POLLIN, 0},
                              {processFd_, POLLIN, 0},
                              {fromChild_, POLLIN, 0},
                              {toChild_, POLLOUT, 0}};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            // poll passes over the closed ones (-1).
            const int ready = poll(waits, 4, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR)
                refuse("scan_unsafe");
            if (ready <= 0)
                continue;
            if (waits[0].revents != 0)
                return false;
            if (waits[2].revents != 0)
                readAnswer();
            if (waits[3].revents != 0)
                written += writeInput(bytes, written);
            if (waits[1].revents != 0) {
                while (readAnswer()) {
                }
                waitpid(pid_, &status_, 0);
                pid_ = -1;
                return true;
            }
        }
    }

    int status() const { return status_; }
    const QByteArray& answer() const { return answer_; }
    bool answerTooLong() const { return answerTooLong_; }

private:
    void start(const DecoderProgram& program, ScanFormat format, const DecoderLimits& limits) {
        const Pipe input = newPipe();
        toChild_ = input.writeEnd;
        const Descriptor childInput(input.readEnd);
        const Pipe output = newPipe();
        fromChild_ = output.readEnd;
        const Descriptor childOutput(output.writeEnd);
        spawn(program, argumentsOf(program, format, limits), input.readEnd, output.writeEnd);
        setNonBlocking(toChild_);
        setNonBlocking(fromChild_);
        // Debian 12's <sys/pidfd.h> declares pidfd_open without C linkage.
        processFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        if (processFd_ < 0)
            refuse("scan_unsafe");
    }

    void end() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        for (int* fd : {&toChild_, &fromChild_, &processFd_})
            closeDescriptor(*fd);
    }

    static void closeDescriptor(int& fd) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

    void spawn(const DecoderProgram& program, const std::vector<QByteArray>& arguments, int input,
               int output) {
        std::vector<char*> argv = pointersTo(arguments);
        const std::vector<QByteArray> environment = decoderEnvironment();
        std::vector<char*> envp = pointersTo(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        // Not one descriptor of the app (the keyring's connection, the session bus) goes along.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const QByteArray path = program.path.toLocal8Bit();
        const int failed =
            posix_spawn(&pid_, path.constData(), &actions, &attributes, argv.data(), envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            pid_ = -1;
            refuse("scan_module_missing");
        }
    }

    void closeInput() { closeDescriptor(toChild_); }

    qsizetype writeInput(const QByteArray& bytes, qsizetype from) {
        const ssize_t count =
            write(toChild_, bytes.constData() + from, static_cast<size_t>(bytes.size() - from));
        if (count >= 0)
            return count;
        if (errno != EAGAIN && errno != EINTR)
            closeInput(); // it stopped reading: how it ends tells why
        return 0;
    }

    // Appends what the pipe holds; false once it holds nothing more for now. At its end the pipe
    // is closed, so that a process that closed its output is not polled in a loop.
    bool readAnswer() {
        if (fromChild_ < 0)
            return false;
        char chunk[16384];
        const ssize_t count = read(fromChild_, chunk, sizeof chunk);
        if (count == 0)
            closeDescriptor(fromChild_);
        if (count <= 0)
            return false;
        if (answer_.size() + count > maxReplyBytes)
            answerTooLong_ = true;
        else
            answer_.append(chunk, count);
        return true;
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    int processFd_ = -1;
    int status_ = 0;
    QByteArray answer_;
    bool answerTooLong_ = false;
};

// A clean exit with a whole answer is the only way to a result.
ScanPayloads resultOf(const DecoderRun& run) {
    const int status = run.status();
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
        refuse("scan_too_long");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.answerTooLong())
        refuse("scan_unsafe");
    std::optional<DecoderReply> reply = parseDecoderReply(run.answer());
    if (!reply)
        refuse("scan_unsafe");
    if (const auto* message = std::get_if<QString>(&*reply))
        throw ImageScanError(message->toStdString());
    return std::get<ScanPayloads>(std::move(*reply));
}

ScanPayloads decodeInProcessOf(const DecoderProgram& program, const ScanCancellation& cancellation,
                               const DecoderLimits& limits, const QByteArray& bytes,
                               ScanFormat format) {
    if (cancellation.cancelled())
        refuse("scan_cancelled");
    const Clock::time_point deadline = Clock::now() + limits.wallClock;
    const HeldBackSigpipe heldBack;
    DecoderRun run(program, format, limits);
    if (!run.run(bytes, deadline, cancellation.wakeDescriptor()))
        refuse(cancellation.cancelled() ? "scan_cancelled" : "scan_too_long");
    return resultOf(run);
}
} // namespace

ScanCancellation::ScanCancellation() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
}

ScanCancellation::~ScanCancellation() {
    for (const int fd : {wakeRead_, wakeWrite_}) {
        if (fd >= 0)
            close(fd);
    }
}

void ScanCancellation::cancel() {
    if (cancelled_.exchange(true))
        return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
}

DecoderProgram installedDecoder() {
    return {privateModulePath("quillmark-decoder"), {}};
}

ScanDecoding confinedDecoding(DecoderProgram program,
                              std::shared_ptr<const ScanCancellation> cancellation,
                              DecoderLimits limits) {
    return [program = std::move(program), cancellation = std::move(cancellation),
            limits](const QByteArray& bytes, ScanFormat format) {
        return decodeInProcessOf(program, *cancellation, limits, bytes, format);
    };
}
