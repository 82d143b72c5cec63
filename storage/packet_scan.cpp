#include "storage/packet_scan.h"

#include "storage/packet_object.h"
#include "storage/storage_location.h"

#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <optional>

namespace {
struct FoundFile {
    QString location; // the search path whose packet folder holds the file
    QString path;
};

QList<FoundFile> listPacketFiles(const FileLayer& files, const QStringList& paths) {
    QList<FoundFile> found;
    for (const QString& location : paths) {
        const QString folder = packetFolderOf(location) + QLatin1Char('/');
        files.sweepTemporaries(folder);
        for (const QString& name : files.fileNames(folder))
            if (isPacketFileName(name))
                found.append({location, folder + name});
    }
    return found;
}

// A file that cannot be read reads as empty, which is not a packet either: both are passed over.
QByteArray readOrEmpty(const FileLayer& files, const QString& path) {
    try {
        return files.read(path, maxPacketFileBytes);
    } catch (const std::exception&) {
        return {};
    }
}

// What a file content reads as: nothing for damaged, foreign or half-written files.
struct Reading {
    std::optional<ParsedPacket> parsed;
    QByteArray ownText; // packetJsonUtf8 of the packet
};

Reading readContent(const QByteArray& bytes) {
    Reading reading;
    try {
        reading.parsed = parsePacketJson(bytes);
    } catch (const std::exception&) {
        return reading;
    }
    reading.ownText = packetJsonUtf8(reading.parsed->packet);
    return reading;
}

// The copies of a packet in several locations are mostly byte-identical: each distinct content
// is parsed once.
struct DistinctContents {
    QList<QByteArray> contents;
    QList<qsizetype> contentOfFile;
};

DistinctContents distinctContents(const QList<QByteArray>& fileBytes) {
    DistinctContents distinct;
    QHash<QByteArray, qsizetype> indexOf;
    distinct.contentOfFile.reserve(fileBytes.size());
    for (const QByteArray& bytes : fileBytes) {
        auto known = indexOf.constFind(bytes);
        if (known == indexOf.constEnd()) {
            known = indexOf.insert(bytes, distinct.contents.size());
            distinct.contents.append(bytes);
        }
        distinct.contentOfFile.append(*known);
    }
    return distinct;
}

// Gathers the files' packets in search order, one entry per Id.
class PacketMerge {
public:
    void add(const QString& location, const QByteArray& bytes, const Reading& reading) {
        const SeedPacket& packet = reading.parsed->packet;
        auto seen = seenById_.find(packet.id);
        if (seen == seenById_.end()) {
            seen = seenById_.insert(packet.id, {packets_.size(), reading.ownText, {}});
            packets_.append(packet);
            packets_.last().sourcePath = location;
        }
        SeedPacket& known = packets_[seen->index];
        if (!known.foundInPaths.contains(location))
            known.foundInPaths.append(location);
        if (bytes == seen->ownText)
            seen->identicalPaths.append(location);
        else if (!known.differingInPaths.contains(location))
            known.differingInPaths.append(location);
    }

    QList<SeedPacket> take() {
        for (const Seen& seen : std::as_const(seenById_))
            packets_[seen.index].differingInPaths.removeIf(
                [&](const QString& path) { return seen.identicalPaths.contains(path); });
        return std::move(packets_);
    }

private:
    struct Seen {
        qsizetype index;
        QByteArray ownText;         // of the packet first found
        QStringList identicalPaths; // a path holding one identical copy is never "differing"
    };
    QList<SeedPacket> packets_;
    QHash<QString, Seen> seenById_;
};
// Screens scan on workers of the global pool; a scan that waited there for more workers of that
// pool would wait for ever once they are all scanning.
QThreadPool& scanPool() {
    static QThreadPool pool;
    return pool;
}
} // namespace

QList<SeedPacket> scanPacketFolders(const FileLayer& files, const QStringList& paths) {
    const QList<FoundFile> found = listPacketFiles(files, paths);
    const QList<QByteArray> fileBytes =
        QtConcurrent::blockingMapped(&scanPool(), found, [&files](const FoundFile& file) {
            return readOrEmpty(files, file.path);
        });
    const DistinctContents distinct = distinctContents(fileBytes);
    const QList<Reading> readings =
        QtConcurrent::blockingMapped(&scanPool(), distinct.contents, readContent);
    PacketMerge merge;
    for (qsizetype i = 0; i < found.size(); ++i) {
        const Reading& reading = readings[distinct.contentOfFile[i]];
        if (!reading.parsed)
            continue;
        if (reading.parsed->fromTextAlone) {
            merge.add(found[i].location, fileBytes[i], reading);
        } else {
            // Each read of such a text makes another packet, with the time of that read: read
            // again here, in search order, as when every file was read in turn.
            merge.add(found[i].location, fileBytes[i], readContent(fileBytes[i]));
        }
    }
    return merge.take();
}
