/*
 * Draws words independently from a list loaded once from a resource, so a word may come up twice.
 * A list that cannot be opened throws and is tried again at the next call.
 */
#include "workflows/passphrase.h"

#include "lock/wipe.h"
#include "vault/secure_random.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace {
// The words after their dice numbers, in the list's order.
QStringList readEffWords() {
    QFile file(QStringLiteral(":/assets/eff/wordlist_en_eff.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the passphrase word list cannot be read");
    QStringList words;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab >= 0)
            words.append(QString::fromLatin1(line.mid(tab + 1).trimmed()));
    }
    return words;
}

const QStringList& effWords() {
    static const QStringList words = readEffWords();
    return words;
}

// A uniform index below `count`: 32-bit draws above the last whole multiple are drawn again.
quint32 uniformIndex(quint32 count) {
    // `limit` is a multiple of `count`, so each remainder is equally likely. For 7776 words it is
    // 4294964736, and the 2560 values from there up are redrawn; a bare modulo would favour the
    // first words.
    const quint32 limit = UINT32_MAX - UINT32_MAX % count;
    for (;;) {
        QByteArray bytes = secureRandomBytes(sizeof(quint32));
        quint32 value = 0;
        std::memcpy(&value, bytes.constData(), sizeof value);
        wipe(bytes);
        if (value < limit)
            return value % count;
    }
}
} // namespace

QString generatePassphrase(int words) {
    const QStringList& list = effWords();
    if (list.isEmpty())
        throw std::runtime_error("the passphrase word list is empty");
    QString passphrase;
    // Words of up to 9 letters and their spaces fit, so no reallocation leaves a partial
    // passphrase in freed memory.
    passphrase.reserve(words * 10);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            passphrase += QLatin1Char(' ');
        passphrase += list[static_cast<qsizetype>(uniformIndex(static_cast<quint32>(list.size())))];
    }
    return passphrase;
}
