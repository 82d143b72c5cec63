#pragma once

// Secrets made for one memory scan, and the scan's verdict as test failures.
#include "tests/hardening/memory_scan.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <openssl/rand.h>

#include <gtest/gtest.h>

// A secret no other test uses, so that any copy found comes from the operation under test.
inline QByteArray uniqueSecret(const char* kind) {
    unsigned char random[12];
    EXPECT_EQ(RAND_bytes(random, sizeof random), 1);
    return QByteArray(kind) + ' ' +
           QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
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
