#pragma once

#include "storage/file_layer.h"
#include "storage/storage_location.h"
#include "tests/fakes/memory_preference_store.h"
#include "vault/seed_packet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A packet that parses; the cipher fields are placeholders, nothing here is ever decrypted.
inline SeedPacket testPacket(const QString& id, const QString& createdUtc,
                             const QString& label = QStringLiteral("test")) {
    SeedPacket packet;
    packet.salt = QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA==");
    packet.nonce = QStringLiteral("bm9uY2Vub25jZTEy");
    packet.tag = QStringLiteral("dGFndGFndGFndGFndGFnIQ==");
    packet.ciphertext = QStringLiteral("Y2lwaGVydGV4dA==");
    packet.createdUtc = createdUtc;
    packet.label = label;
    packet.id = id;
    return packet;
}

// Another seed under the packet's Id, label and date, so under its file name too: only the
// sealed content differs.
inline SeedPacket otherSeedWithId(SeedPacket packet) {
    packet.salt = QStringLiteral("b3RoZXJzYWx0b3RoZXJzYQ==");
    packet.ciphertext = QStringLiteral("b3RoZXIgc2VlZA==");
    return packet;
}

// The same packet as a freshly parsed one: no run-time fields.
inline SeedPacket withoutRunTimeFields(SeedPacket packet) {
    packet.sourcePath.reset();
    packet.foundInPaths.clear();
    packet.differingInPaths.clear();
    packet.seedFiles.clear();
    packet.conflictFiles.clear();
    packet.otherVersions.clear();
    return packet;
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own HOME, so the documents and downloads folders are temporary folders,
// and its own preference store.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        qputenv("HOME", root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
    }

    // A folder under the test's root (not created).
    QString folder(const QString& name) const { return root.filePath(name); }
    // A location folder under the test's root, created: no write ever creates one.
    QString location(const QString& name) const {
        QDir().mkpath(folder(name));
        return folder(name);
    }
    QString documents() const { return folder(QStringLiteral("Documents")); }
    QString downloads() const { return folder(QStringLiteral("Downloads")); }
    void select(const QStringList& paths) {
        prefs.setStringList(QStringLiteral("storage_selected_paths"), paths);
    }
    // Points the downloads folder elsewhere through the XDG user-dirs file.
    void setDownloadsFolder(const QString& path) {
        writeBytes(folder(QStringLiteral("config/user-dirs.dirs")),
                   "XDG_DOWNLOAD_DIR=\"" + path.toLocal8Bit() + "\"\n");
    }
    QString packetFile(const QString& location, const SeedPacket& packet) const {
        return packetFolderOf(location) + QLatin1Char('/') + packetFileName(packet);
    }

    QTemporaryDir root;
    MemoryPreferenceStore prefs;
};
