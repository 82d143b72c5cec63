/*
 * Reads one secret, such as a password or a mnemonic, from a file or from standard input, and
 * hands it on as a SecretString that wipes itself. Both sources go through the same two steps:
 * LineBuffer collects the raw bytes of a single line, then decodeSecret turns them into text or
 * refuses them. SecretInput picks the source from the password file and the terminal flag fixed at
 * construction. Successive reads of standard input take successive lines, so a script must supply
 * its secrets in the order of the calls.
 */
#include "cli/secret_input.h"

#include "cli/cli_error.h"
#include "cli/console.h"
#include "cli/echo_off.h"
#include "storage/file_name_bytes.h"
#include "vault/utf8.h"

#include <openssl/crypto.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A line read byte by byte into a buffer of our own, so that nothing after the line is consumed
// (the next secret may follow on the same pipe) and no library buffer keeps a copy.
class LineBuffer {
public:
    // Unlike a plain memset, OPENSSL_cleanse is not optimised away. As the buffer is a local
    // object, this also runs when read or the decoding throws.
    ~LineBuffer() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

    // False at end of input before any byte. The line break and a carriage return before it
    // are not part of the line.
    bool read(int fd, const QString& what) {
        // Tells an empty line from the end of input: a lone line break returns true with length 0,
        // so it counts as an empty secret and not as a missing one.
        bool sawByte = false;
        char byte = 0;
        while (true) {
            const ssize_t count = ::read(fd, &byte, 1);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                throw usageError(QStringLiteral("cannot read the %1: %2")
                                     .arg(what, QString::fromLocal8Bit(std::strerror(errno))));
            if (count == 0)
                break;
            sawByte = true;
            if (byte == '\n')
                break;
            // The line break is tested first, so 4096 bytes and a line break still fit; one more
            // byte, even a carriage return, throws rather than cutting the secret short.
            if (length_ == bytes_.size())
                throw usageError(
                    QStringLiteral("the %1 is longer than %2 bytes").arg(what).arg(bytes_.size()));
            bytes_[length_++] = byte;
        }
        byte = 0;
        if (length_ > 0 && bytes_[length_ - 1] == '\r')
            bytes_[--length_] = 0;
        return sawByte;
    }

    QByteArrayView view() const {
        return QByteArrayView(bytes_.data(), static_cast<qsizetype>(length_));
    }

private:
    // Fixed in size, so that no growth leaves an old copy behind on the heap.
    std::array<char, 4096> bytes_{};
    std::size_t length_ = 0;
};

SecretString decodeSecret(const LineBuffer& line, const QString& what) {
    std::optional<QString> text = decodeUtf8Strict(line.view());
    if (!text)
        throw usageError(QStringLiteral("the %1 is not valid UTF-8").arg(what));
    // Moved, not copied: wipe only zeroes a buffer that has a single holder.
    return SecretString(std::move(*text));
}

class FileDescriptor {
public:
    explicit FileDescriptor(const QString& path)
        : fd_(::open(fileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

SecretString secretFromFile(const QString& path, const QString& what) {
    const FileDescriptor file(path);
    if (file.get() < 0)
        throw usageError(QStringLiteral("cannot open the %1 %2: %3")
                             .arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
    LineBuffer line;
    if (!line.read(file.get(), what))
        throw usageError(QStringLiteral("the %1 %2 is empty").arg(what, path));
    return decodeSecret(line, what);
}

SecretInput::SecretInput(std::optional<QString> passwordFile, bool stdinCarriesPacket)
    : passwordFile_(std::move(passwordFile))
    , stdinCarriesPacket_(stdinCarriesPacket)
    , fromTerminal_(stdinIsTerminal()) {}

SecretString SecretInput::password(const QString& prompt) {
    if (passwordFile_)
        return secretFromFile(*passwordFile_, QStringLiteral("password file"));
    // The password file has been tried by now. A pipe is used up once the packet is read, while a
    // terminal can still deliver a line afterwards.
    if (stdinCarriesPacket_ && !fromTerminal_)
        throw usageError(QStringLiteral("the packet is read from standard input, so the "
                                        "password must come from --password-file"));
    return readLine(prompt, QStringLiteral("password"));
}

SecretString SecretInput::newPassword() {
    SecretString first = password();
    if (passwordFile_)
        return first;
    // Piped input must carry the password on two lines; with only one, this call throws "no
    // password given".
    const SecretString second = password(QStringLiteral("Repeat password: "));
    if (first.text() != second.text())
        throw usageError(QStringLiteral("the two passwords do not match"));
    return first;
}

SecretString SecretInput::mnemonic() {
    SecretString line =
        readLine(QStringLiteral("Mnemonic (one line): "), QStringLiteral("mnemonic"));
    QString trimmed = line.text().trimmed();
    return SecretString(std::move(trimmed));
}

SecretString SecretInput::readLine(const QString& prompt, const QString& what) {
    std::optional<SecretString> line = optionalLine(prompt, what);
    if (!line)
        throw usageError(QStringLiteral("no %1 given").arg(what));
    return std::move(*line);
}

std::optional<SecretString> SecretInput::optionalLine(const QString& prompt, const QString& what) {
    // Declared outside the if, so that it lives until the function returns and covers the read,
    // not just the prompt.
    std::optional<EchoOff> silent;
    if (fromTerminal_) {
        // Echo goes off before the prompt shows, so that nothing typed after it can echo.
        silent.emplace(STDIN_FILENO);
        writeErr(prompt);
    }
    LineBuffer line;
    if (!line.read(STDIN_FILENO, what))
        return std::nullopt;
    return decodeSecret(line, what);
}
