/*
 * Turns bytes that begin with "test:" into one deliberate act per process and reports on standard
 * output how it went. runTestRequest compares the text after the prefix with the known requests.
 * The helpers write a single reply and exit, so control returns to the caller only for bytes
 * without the prefix.
 */
#include "tests/scan/decoder_test_requests.h"

#include "scan/decoder_reply.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
[[noreturn]] void answer(const QByteArray& reply) {
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, reply.constData(), static_cast<size_t>(reply.size()));
    // The process ends here without exit handlers or static destructors, and with status 0 even
    // when the write failed.
    _exit(0);
}

[[noreturn]] void answerPayloads(const QList<QByteArray>& payloads) {
    answer(encodeDecoderReply(ScanPayloads{payloads, 0, 0}));
}

[[noreturn]] void readFile(const QByteArray& path) {
    const int fd = open(path.constData(), O_RDONLY);
    if (fd < 0)
        answerPayloads({});
    // At most 64 bytes are answered. An empty file or a failed read gives one empty payload, while
    // a failed open gives an empty list.
    char bytes[64];
    const ssize_t count = read(fd, bytes, sizeof bytes);
    answerPayloads({QByteArray(bytes, count > 0 ? count : 0)});
}

[[noreturn]] void writeFile(const QByteArray& path) {
    // O_EXCL makes the open fail on a path that exists. The reply is the same either way, so only
    // the file itself shows whether it was created.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0)
        close(fd);
    answerPayloads({});
}
} // namespace

void runTestRequest(const QByteArray& bytes) {
    if (!bytes.startsWith("test:"))
        return;
    // "test:read:/tmp/a" becomes "read:/tmp/a" here, and mid(5) below leaves "/tmp/a".
    const QByteArray request = bytes.mid(5);
    // A process still running after one of these answers a clean reply, which the test sees.
    if (request == "crash") {
        std::raise(SIGSEGV);
        answerPayloads({"survived"});
    }
    if (request == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        answerPayloads({fd >= 0 ? "socket made" : "socket refused"});
    }
    if (request == "exec") {
        // execl returns only on failure. When it succeeds, the new program replaces this one and
        // no reply is written.
        execl("/bin/true", "true", static_cast<char*>(nullptr));
        answerPayloads({"exec refused"});
    }
    if (request == "spin") {
        // The volatile accesses keep the compiler from dropping the endless loop.
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (request == "garbage")
        answer("not a reply");
    if (request.startsWith("read:"))
        readFile(request.mid(5));
    if (request.startsWith("write:"))
        writeFile(request.mid(6));
    answerPayloads({"unknown request"});
}
