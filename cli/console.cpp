/*
 * Writes to the standard streams and prepares text for a terminal. Ordinary text goes through the
 * C library's streams and is flushed at once, while a mnemonic goes to the descriptor through
 * writeAll. displayText and displayJson share withEscapes and differ only in the form of the
 * escape.
 */
#include "cli/console.h"

#include "cli/cli_error.h"
#include "cli/secret_string.h"
#include "vault/secret_bytes.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
void writeTo(std::FILE* stream, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stream);
    std::fflush(stream);
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than it is given, notably on a pipe. If 4 of 10 bytes are
        // taken, next moves on by 4 and the loop tries the remaining 6.
        const ssize_t written = ::write(fd, next, size);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Line feeds and tabs are control characters too, so a caller that wants a line break must add it
// after escaping.
bool isEscaped(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// `text` with each character that could drive a terminal written as `escape`, whose %1 takes
// the character's code in four hexadecimal digits.
QString withEscapes(const QString& text, const QString& escape) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (isEscaped(c))
            shown += escape.arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}
} // namespace

void writeOut(const QString& text) {
    writeTo(stdout, text);
}

// Straight to the descriptor: the C library's stream buffer would keep a copy of the secret.
void writeSecretOut(const SecretString& secret) {
    // Text still waiting in the stream's buffer must go first, or it would come out after the
    // secret.
    std::fflush(stdout);
    const SecretBytes utf8 = SecretBytes::utf8(secret.text());
    if (!writeAll(STDOUT_FILENO, utf8.data(), utf8.size()) || !writeAll(STDOUT_FILENO, "\n", 1))
        throw CliError(ExitCode::failed, QStringLiteral("cannot write to standard output: %1")
                                             .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

void writeErr(const QString& text) {
    writeTo(stderr, text);
}

bool stdinIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

bool stderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

QString wrapForTerminal(const QString& text, int width) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString rest = line;
        while (rest.size() > width) {
            // The search starts at index width itself: with width 80, a space at index 80 leaves a
            // line of exactly 80 characters. The space is dropped by the cut + 1 below.
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
            // With no space to cut at, the rest of the line stays whole. A cut at 0 would only add
            // an empty line.
            if (cut <= 0)
                break;
            lines.append(rest.left(cut));
            rest = rest.mid(cut + 1);
        }
        lines.append(rest);
    }
    return lines.join(QLatin1Char('\n'));
}

QString displayText(const QString& text) {
    return withEscapes(text, QStringLiteral("\\u{%1}"));
}

QString displayJson(const QString& json) {
    return withEscapes(json, QStringLiteral("\\u%1"));
}
