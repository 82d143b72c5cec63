/*
 * Turns a decoder's reply into bytes and back. Writing appends a tag and then its fields to one
 * array; reading moves a cursor through the same order, so the two directions must change
 * together. A failed read does not stop the parse: it sets a flag that stays set, and
 * parseDecoderReply checks it once the reply is built.
 */
#include "scan/decoder_reply.h"

#include <QtEndian>

namespace {
constexpr quint32 payloadsTag = 0;
constexpr quint32 errorTag = 1;

void appendNumber(QByteArray& out, quint32 value) {
    const quint32 bigEndian = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian);
}

void appendBytes(QByteArray& out, const QByteArray& bytes) {
    appendNumber(out, static_cast<quint32>(bytes.size()));
    out.append(bytes);
}

// Reads from the front of a reply; any read past its end marks the whole reply as bad.
class ReplyReader {
public:
    explicit ReplyReader(const QByteArray& bytes)
        : bytes_(bytes) {}

    quint32 number() {
        if (bytes_.size() - at_ < 4) {
            bad_ = true;
            return 0;
        }
        const quint32 value = qFromBigEndian<quint32>(bytes_.constData() + at_);
        at_ += 4;
        return value;
    }

    QByteArray bytes() {
        const quint32 length = number();
        // number() gives 0 when it fails, which would pass for an empty string, so bad_ is checked
        // first. mid() would quietly shorten a length past the end.
        if (bad_ || length > static_cast<quint64>(bytes_.size() - at_)) {
            bad_ = true;
            return {};
        }
        QByteArray out = bytes_.mid(at_, length);
        at_ += length;
        return out;
    }

    void fail() { bad_ = true; }
    bool good() const { return !bad_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    // Not a copy: the array must outlive the reader.
    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool bad_ = false;
};

ScanPayloads payloadsFrom(ReplyReader& reader) {
    ScanPayloads payloads;
    payloads.pdfPageCount = static_cast<int>(reader.number());
    payloads.pdfPagesSearched = static_cast<int>(reader.number());
    const quint32 count = reader.number();
    // The count is the sender's claim. Each payload takes at least its four length bytes, so with
    // 8 bytes left even a count of a million ends by the third round.
    for (quint32 index = 0; index < count && reader.good(); ++index)
        payloads.payloads.append(reader.bytes());
    return payloads;
}

DecoderReply replyFrom(ReplyReader& reader) {
    switch (reader.number()) {
    case payloadsTag:
        return payloadsFrom(reader);
    case errorTag:
        return QString::fromUtf8(reader.bytes());
    default:
        // Without this the empty string would pass for an error message.
        reader.fail();
        return QString();
    }
}
} // namespace

QByteArray encodeDecoderReply(const DecoderReply& reply) {
    QByteArray out;
    if (const auto* message = std::get_if<QString>(&reply)) {
        appendNumber(out, errorTag);
        appendBytes(out, message->toUtf8());
        return out;
    }
    const auto& payloads = std::get<ScanPayloads>(reply);
    appendNumber(out, payloadsTag);
    appendNumber(out, static_cast<quint32>(payloads.pdfPageCount));
    appendNumber(out, static_cast<quint32>(payloads.pdfPagesSearched));
    appendNumber(out, static_cast<quint32>(payloads.payloads.size()));
    for (const QByteArray& payload : payloads.payloads)
        appendBytes(out, payload);
    return out;
}

std::optional<DecoderReply> parseDecoderReply(const QByteArray& bytes) {
    ReplyReader reader(bytes);
    DecoderReply reply = replyFrom(reader);
    // An error reply of "ok" is 4 + 4 + 2 = 10 bytes; an eleventh makes it no reply.
    if (!reader.good() || !reader.atEnd())
        return std::nullopt;
    return reply;
}
