#pragma once

// Secrets made for one memory scan, and the scan's verdict as test failures.
#include "tests/hardening/memory_scan.h"
#include "vault/bip39_lists.h"
#include "vault/sha256.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <openssl/rand.h>

#include <gtest/gtest.h>

// A secret no other test uses, so that any copy found comes from the operation under test.
inline QByteArray uniqueSecret(const char* kind) {
    unsigned char random[12];
    EXPECT_EQ(RAND_bytes(random, sizeof random), 1);
    return QByteArray(kind) + ' ' +
           QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
}

// Twelve English words of fresh random entropy with their checksum: a phrase no other test uses,
// and one whose fingerprint is computed all the way (an invalid phrase stops at the word check).
inline QString uniqueBip39Phrase() {
    QByteArray entropy(16, '\0');
    EXPECT_EQ(RAND_bytes(reinterpret_cast<unsigned char*>(entropy.data()), 16), 1);
    const QByteArray bits = entropy + sha256(entropy).left(1); // 4 checksum bits used
    const Bip39List& list = bip39List(Bip39Language::english);
    QStringList words;
    for (int word = 0; word < 12; ++word) {
        int index = 0;
        for (int bit = word * 11; bit < word * 11 + 11; ++bit)
            index =
                (index << 1) | ((static_cast<unsigned char>(bits[bit / 8]) >> (7 - bit % 8)) & 1);
        words.append(list.words[index]);
    }
    return words.join(QLatin1Char(' '));
}

inline QByteArrayView utf16(const QString& text) {
    return QByteArrayView(reinterpret_cast<const char*>(text.constData()),
                          text.size() * static_cast<qsizetype>(sizeof(QChar)));
}

inline AddressRange heldBy(const QString& text) {
    return AddressRange::of(text.constData(), text.size() * sizeof(QChar));
}

struct Needle {
    const char* what;
    QByteArrayView bytes;
};

// Allocators write their bookkeeping over the first bytes of a freed block, so a forgotten
// buffer is recognised by everything after its first 8 bytes.
inline constexpr qsizetype overwrittenOnFree = 8;

inline void expectNoCopies(const QList<Needle>& needles, const QList<AddressRange>& held) {
    QList<QByteArrayView> bytes;
    for (const Needle& needle : needles)
        bytes.append(needle.bytes.sliced(overwrittenOnFree));
    const QList<QList<std::uintptr_t>> copies = findInMemory(bytes, held);
    for (qsizetype n = 0; n < needles.size(); ++n)
        EXPECT_TRUE(copies[n].isEmpty())
            << copies[n].size() << " unwiped cop(ies) of the " << needles[n].what
            << ", the first at 0x" << std::hex << (copies[n].isEmpty() ? 0 : copies[n].first());
}
