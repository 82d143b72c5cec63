#pragma once

#include "cli_runner.h"
#include "vault/packet_cipher.h"
#include "vault/seed_packet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline const QString testPassword = QStringLiteral("correct horse 9");
inline const QString testMnemonic =
    QStringLiteral("abandon ability able about above absent absorb abstract absurd abuse access "
                   "accident");

// A packet made by the app's core, with a low derivation cost so that opening it is quick.
inline SeedPacket corePacket(const QString& label, const QString& mnemonic = testMnemonic,
                             const QString& password = testPassword) {
    EncryptOptions cheap;
    cheap.iterations = 1000;
    return encryptSeedNow(mnemonic, password, label, cheap);
}

inline QByteArray jsonLine(const SeedPacket& packet) {
    return packetJsonText(packet).toUtf8() + '\n';
}

// Each test gets a folder of its own for input files, password files and outputs.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString path(const QString& name) const { return root.filePath(name); }

    QString writeFile(const QString& name, const QByteArray& content) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QString packetFile(const SeedPacket& packet) const {
        return writeFile(QStringLiteral("packet.json"), packetJsonText(packet).toUtf8());
    }

    QString passwordFile(const QString& password = testPassword) const {
        return writeFile(QStringLiteral("password.txt"), password.toUtf8() + '\n');
    }

    QTemporaryDir root;
};
