// The confined decoder process seen from the app: what a decoder that crashes, reaches out, runs
// on or is cancelled turns into, and what its filter lets it do.
#include "scan/decoder_client.h"
#include "scan/decoder_reply.h"
#include "scan/packets_in_image.h"
#include "tests/scan/decoder_under_test.h"

#include "i18n/translate.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sys/wait.h>
#include <thread>

namespace {
using namespace std::chrono_literals;

// The payloads, or the message of the ImageScanError.
std::variant<QList<QByteArray>, QString> outcome(const ScanDecoding& decoding,
                                                 const QByteArray& bytes) {
    // Folds both results into one value, so a test can compare payloads and errors alike. Any
    // other exception passes through and fails the test.
    try {
        return decoding(bytes, ScanFormat::png).payloads;
    } catch (const ImageScanError& error) {
        return QString::fromUtf8(error.what());
    }
}

// The errors carry translated text, so the expected text goes through the same translation.
QString message(const char* key) {
    return translate(QString::fromLatin1(key));
}

// No decoder is left behind, running or unreaped.
void expectNoChildLeft() {
    // Only a process with no children at all gets -1 with ECHILD. A running child would give 0,
    // and an ended but unreaped one its process id.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// Takes the same confined path as a real scan, but with a decoder that acts on "test:" requests
// sent in place of image bytes.
ScanDecoding testVariant(std::shared_ptr<const ScanCancellation> cancellation,
                         DecoderLimits limits = {}) {
    return confinedDecoding(decoderTestVariant(), std::move(cancellation), limits);
}

TEST(DecoderProcessTest, ADecoderThatDiesOrMisbehavesIsAnErrorOfItsOwn) {
    const struct {
        const char* request;
        const char* key;
    } cases[] = {
        {"test:crash", "scan_unsafe"},
        // Killed by the filter: a socket or a program would reach out of the process.
        {"test:socket", "scan_unsafe"},
        {"test:exec", "scan_unsafe"},
        {"test:garbage", "scan_unsafe"},
    };
    // One decoding serves all the cases, so a decoder that died must not spoil the next run.
    const ScanDecoding decoding = testVariant(std::make_shared<ScanCancellation>());
    for (const auto& [request, key] : cases) {
        SCOPED_TRACE(request);
        // The decltype only names the variant type and runs nothing. It puts the expected message
        // into the QString alternative, so a list of payloads never compares equal.
        EXPECT_EQ(outcome(decoding, request), decltype(outcome(decoding, {}))(message(key)));
    }
    expectNoChildLeft();
}

TEST(DecoderProcessTest, ADecoderPastItsWallClockLimitIsKilledAndTookTooLong) {
    const ScanDecoding decoding = testVariant(std::make_shared<ScanCancellation>(), {50ms});
    EXPECT_EQ(outcome(decoding, "test:spin"),
              decltype(outcome(decoding, {}))(message("scan_too_long")));
    expectNoChildLeft();
}

TEST(DecoderProcessTest, CancellingEndsTheDecoderAtOnce) {
    // The limit is far away: only the cancellation can end this decoder.
    const auto cancellation = std::make_shared<ScanCancellation>();
    const ScanDecoding decoding = testVariant(cancellation, {std::chrono::hours(1)});
    // Cancels once the decoder runs: a child of this process that has not ended.
    std::atomic<bool> ended{false};
    // Waits for a running child without disturbing it: waitid fails while there is no child, and
    // gives 0 with a zero si_pid once one exists that has not ended. WNOWAIT leaves an ended child
    // for the decoding to reap.
    std::thread canceller([&cancellation, &ended] {
        siginfo_t info{};
        while (!ended &&
               (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)) {
            std::this_thread::yield();
        }
        cancellation->cancel();
    });
    EXPECT_EQ(outcome(decoding, "test:spin"),
              decltype(outcome(decoding, {}))(message("scan_cancelled")));
    // Ends the canceller's loop if it never caught the decoder running; otherwise the join could
    // wait forever.
    ended = true;
    canceller.join();
    expectNoChildLeft();
    // A cancelled scan starts no other decoder.
    EXPECT_EQ(outcome(decoding, "test:spin"),
              decltype(outcome(decoding, {}))(message("scan_cancelled")));
}

TEST(DecoderProcessTest, TheDecoderCanNeitherReadNorCreateAFile) {
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("secret.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("keyring contents") > 0);
    // Closing writes the text out, so the decoder would have something to find.
    file.close();
    const QString created = folder.filePath(QStringLiteral("planted"));
    const ScanDecoding decoding = testVariant(std::make_shared<ScanCancellation>());

    // An empty list and not an error: a refused file does not end the decoder, unlike the socket
    // and program cases above. It also shows that no file content came back.
    const auto nothing = decltype(outcome(decoding, {}))(QList<QByteArray>{});
    EXPECT_EQ(outcome(decoding, "test:read:" + existing.toLocal8Bit()), nothing);
    EXPECT_EQ(outcome(decoding, "test:write:" + created.toLocal8Bit()), nothing);
    // The reply alone would not reveal a file that was created all the same.
    EXPECT_FALSE(QFile::exists(created));
}

TEST(DecoderProcessTest, AMissingDecoderSaysAPartOfTheAppIsMissing) {
    // Nothing exists at this path, so the start itself fails, and the request's content plays no
    // part.
    const ScanDecoding decoding =
        confinedDecoding({QStringLiteral("/nonexistent/quillmark-decoder"), {}},
                         std::make_shared<ScanCancellation>());
    EXPECT_EQ(outcome(decoding, "anything"),
              decltype(outcome(decoding, {}))(message("scan_module_missing")));
}

TEST(DecoderReplyTest, AReplyReadsBackAndAnythingElseIsRefused) {
    // The explicit length of 7 keeps the leading zero byte, which must survive the round trip. The
    // page numbers differ, so swapping them would show.
    const ScanPayloads payloads{{"first", QByteArray("\0second", 7)}, 3, 2};
    const QByteArray encoded = encodeDecoderReply(payloads);
    const std::optional<DecoderReply> parsed = parseDecoderReply(encoded);
    ASSERT_TRUE(parsed && std::holds_alternative<ScanPayloads>(*parsed));
    EXPECT_EQ(std::get<ScanPayloads>(*parsed).payloads, payloads.payloads);
    EXPECT_EQ(std::get<ScanPayloads>(*parsed).pdfPageCount, 3);
    EXPECT_EQ(std::get<ScanPayloads>(*parsed).pdfPagesSearched, 2);

    // Accented letters show that the error text keeps its encoding on the way.
    const QString error = QStringLiteral("Élément endommagé");
    const std::optional<DecoderReply> parsedError = parseDecoderReply(encodeDecoderReply(error));
    ASSERT_TRUE(parsedError && std::holds_alternative<QString>(*parsedError));
    EXPECT_EQ(std::get<QString>(*parsedError), error);

    QByteArray unknownTag = encoded;
    unknownTag[3] = 7;
    // A reply must fit exactly: one byte short and one byte over are both refused, as are an empty
    // reply and an unknown tag.
    for (const QByteArray& bad :
         {QByteArray(), encoded.left(encoded.size() - 1), encoded + "x", unknownTag,
          QByteArray("\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff", 16)}) {
        // Shown as hex, since these bytes are not printable text.
        SCOPED_TRACE(bad.toHex().toStdString());
        EXPECT_FALSE(parseDecoderReply(bad));
    }
}

} // namespace
