/*
 * Decodes one file in a process of its own and reports the outcome as a reply on standard output
 * plus an exit status. runDecoder turns the arguments into a Request, whose format picks both what
 * is warmed up and how the bytes are decoded. The order is essential: warm-up needs files that
 * confineDecoder then puts out of reach, and input is read only once confinement has succeeded.
 */
#include "decoder/decoder_main.h"

#include "decoder/confinement.h"
#include "decoder/decoder_warm_up.h"
#include "i18n/translate.h"
#include "scan/decoder_reply.h"
#include "scan/packets_in_image.h"
#include "scan/scan_limits.h"
#include "scan/scan_payloads.h"

#include <QString>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

#ifdef QUILLMARK_DECODER_TEST_REQUESTS
#include "tests/scan/decoder_test_requests.h"
#endif

namespace {
enum ExitCode { replied = 0, badArguments = 2, notConfined = 3, inputFailed = 4, outputFailed = 5 };

struct Request {
    ScanFormat format = ScanFormat::none;
    QString language;
    std::chrono::milliseconds pdfBudget{0};
};

std::optional<Request> requestOf(int argumentCount, char** arguments) {
    if (argumentCount != 3)
        return std::nullopt;
    bool formatOk = false;
    bool budgetOk = false;
    const int format = QByteArray(arguments[0]).toInt(&formatOk);
    const qint64 budget = QByteArray(arguments[2]).toLongLong(&budgetOk);
    // Relies on ScanFormat running from none up to pdf: a format numbered after pdf would be
    // refused here. A budget of 0 is accepted.
    if (!formatOk || !budgetOk || format <= static_cast<int>(ScanFormat::none) ||
        format > static_cast<int>(ScanFormat::pdf) || budget < 0)
        return std::nullopt;
    return Request{static_cast<ScanFormat>(format), QString::fromLatin1(arguments[1]),
                   std::chrono::milliseconds(budget)};
}

// The whole standard input, or nothing when it is larger than any file a scan reads.
std::optional<QByteArray> readInput() {
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        if (count == 0)
            return bytes;
        if (count < 0 && errno == EINTR)
            continue;
        // Checked before appending, so the buffer never outgrows the limit; input of exactly
        // maxScanFileBytes still passes.
        if (count < 0 || bytes.size() + count > maxScanFileBytes)
            return std::nullopt;
        bytes.append(chunk, count);
    }
}

bool writeOutput(const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        // A pipe may take only part: if 65536 of 100000 bytes go out, the next call starts at
        // offset 65536 with 34464 left.
        const ssize_t count = write(STDOUT_FILENO, bytes.constData() + written,
                                    static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

DecoderReply decoded(const QByteArray& bytes, const Request& request) {
    try {
        return decodeScanPayloads(bytes, request.format, request.pdfBudget);
    } catch (const ImageScanError& error) {
        // A refused file is still a reply, carrying the error's text, so the process exits with 0.
        // Other exception types are not caught here and end the process without a reply.
        return QString::fromStdString(error.what());
    }
}
} // namespace

void runDecoder(int argumentCount, char** arguments) {
    // Ends with the app, even when it is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::optional<Request> request = requestOf(argumentCount, arguments);
    if (!request)
        _exit(badArguments);
    setLanguage(request->language);
    warmUpDecoding(request->format);
    if (!confineDecoder())
        _exit(notConfined);
    const std::optional<QByteArray> bytes = readInput();
    if (!bytes)
        _exit(inputFailed);
#ifdef QUILLMARK_DECODER_TEST_REQUESTS
    runTestRequest(*bytes);
#endif
    // _exit, not exit: nothing of the decoders' clean-up runs under the filter.
    _exit(writeOutput(encodeDecoderReply(decoded(*bytes, *request))) ? replied : outputFailed);
}
