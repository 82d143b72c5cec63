#include "storage/packet_scan.h"

#include "storage/packet_object.h"
#include "storage/seed_identity.h"
#include "storage/storage_location.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMultiHash>
#include <QMutex>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <memory>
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

// What a file's content reads as.
struct ContentReading {
    // Nothing for damaged, foreign or half-written files; the sealed fields in standard Base64.
    std::optional<SeedPacket> packet;
    CopyIdentity identity;  // of the packet
    bool canonical = false; // the content is byte for byte packetJsonUtf8 of the packet
    bool readAgain = false; // see readContent
};

// Each read of a text without Id or CreatedUtc makes another packet, with the time of that
// read: such a text is read again while the files are taken in search order (`inOrder`), as
// when every file was read in turn.
ContentReading readContent(const QByteArray& bytes, bool inOrder) {
    ContentReading reading;
    try {
        ParsedPacket parsed = parsePacketJson(bytes);
        if (!parsed.fromTextAlone && !inOrder) {
            reading.readAgain = true;
            return reading;
        }
        SeedPacket packet = withStandardBase64(std::move(parsed.packet));
        reading.canonical = bytes == packetJsonUtf8(packet);
        reading.identity = copyIdentity(packet);
        reading.packet = std::move(packet);
    } catch (const std::exception&) {
        // Not a packet: passed over.
    }
    return reading;
}

// A file that cannot be read is passed over.
std::optional<QByteArray> readBytes(const FileLayer& files, const QString& path) {
    try {
        return files.read(path, maxPacketFileBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The readings of the contents met so far, by a cryptographic digest of the bytes (BLAKE2b, as
// fast as SHA-256 in OpenSSL and without OpenSSL's state on every worker): the copies of a packet
// in several locations are mostly byte-identical, and each distinct content is parsed once. The
// bytes themselves are never kept.
class ContentCache {
public:
    std::shared_ptr<const ContentReading> readingOf(const QByteArray& bytes) {
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
        {
            const QMutexLocker lock(&mutex_);
            if (std::shared_ptr<const ContentReading> known = readings_.value(digest))
                return known;
        }
        auto fresh = std::make_shared<const ContentReading>(readContent(bytes, false));
        const QMutexLocker lock(&mutex_);
        readings_.insert(digest, fresh);
        return fresh;
    }

private:
    QMutex mutex_;
    QHash<QByteArray, std::shared_ptr<const ContentReading>> readings_;
};

// What one file holds, read and parsed on a worker. Its bytes are dropped there, so that a scan
// keeps no more than one file a worker in memory, however many files the folders hold.
struct FileReading {
    const FoundFile* file; // in the scan's list, which outlives the last merge
    std::shared_ptr<const ContentReading> content; // null when the file cannot be read
};

// Gathers the files' packets in search order, one entry per seed: copies of one seed share an
// entry, another seed under the same Id gets its own and both learn of each other's files.
class PacketMerge {
public:
    PacketMerge() = default;
    explicit PacketMerge(qsizetype files) {
        seedsOfId_.reserve(files);
        ownText_.reserve(files);
    }

    void add(const FoundFile& file, const ContentReading& reading) {
        if (!reading.packet)
            return;
        const QString& location = file.location;
        const qsizetype entry = entryOf(*reading.packet, reading.identity, location);
        SeedPacket& known = packets_[entry];
        known.seedFiles.append(file.path);
        // The seed's own text is that of its first copy; a copy with another label or date is
        // another version of it. A location is "differing" until it shows one copy of exactly
        // that text; a location already seen without being differing has shown one.
        const bool ownVersion = reading.identity == ownText_[entry];
        if (!ownVersion)
            addVersion(known.otherVersions, *reading.packet, file);
        const bool identical = reading.canonical && ownVersion;
        const bool seenHere = known.foundInPaths.contains(location);
        if (!seenHere)
            known.foundInPaths.append(location);
        if (identical)
            known.differingInPaths.removeOne(location);
        else if (!seenHere)
            known.differingInPaths.append(location);
    }

    QList<SeedPacket> take() {
        for (SeedPacket& packet : packets_)
            packet.conflictFiles = otherSeedsFiles(packet);
        return std::move(packets_);
    }

private:
    qsizetype entryOf(const SeedPacket& packet, const CopyIdentity& identity,
                      const QString& location) {
        for (auto [seed, end] = seedsOfId_.equal_range(packet.id); seed != end; ++seed)
            if (ownText_[*seed].seed == identity.seed)
                return *seed;
        seedsOfId_.insert(packet.id, packets_.size());
        ownText_.append(identity);
        SeedPacket& added = packets_.emplace_back(packet);
        added.sourcePath = location;
        return packets_.size() - 1;
    }

    static void addVersion(QList<SeedVersion>& versions, const SeedPacket& packet,
                           const FoundFile& file) {
        auto version = std::find_if(versions.begin(), versions.end(), [&](const SeedVersion& v) {
            return v.label == packet.label && v.createdUtc == packet.createdUtc;
        });
        if (version == versions.end())
            version = versions.insert(versions.end(), {packet.label, packet.createdUtc, {}, {}});
        if (!version->locations.contains(file.location))
            version->locations.append(file.location);
        version->files.append(file.path);
    }

    // The files of the other seeds under the packet's Id, in the order the seeds were found.
    QStringList otherSeedsFiles(const SeedPacket& packet) const {
        auto [seed, end] = seedsOfId_.equal_range(packet.id);
        if (std::next(seed) == end)
            return {};
        QList<qsizetype> others;
        for (; seed != end; ++seed)
            if (&packets_[*seed] != &packet)
                others.append(*seed);
        std::sort(others.begin(), others.end());
        QStringList files;
        for (qsizetype other : std::as_const(others))
            files += packets_[other].seedFiles;
        return files;
    }

    QList<SeedPacket> packets_;
    QList<CopyIdentity> ownText_;              // of each entry of packets_
    QMultiHash<QString, qsizetype> seedsOfId_; // Id → its seeds' indexes in packets_
};

// Screens scan on workers of the global pool; a scan that waited there for more workers of that
// pool would wait for ever once they are all scanning.
QThreadPool& scanPool() {
    static QThreadPool pool;
    return pool;
}
} // namespace

QList<SeedPacket> scanPacketFolders(const FileLayer& files, const QStringList& paths) {
    // Files are read and parsed on every core; their packets are merged in search order as they
    // come, so the first copy found wins whatever the order the workers finish in.
    const QList<FoundFile> found = listPacketFiles(files, paths);
    ContentCache contents;
    PacketMerge merge = QtConcurrent::blockingMappedReduced<PacketMerge>(
        &scanPool(), found,
        [&files, &contents](const FoundFile& file) {
            const std::optional<QByteArray> bytes = readBytes(files, file.path);
            return FileReading{&file, bytes ? contents.readingOf(*bytes) : nullptr};
        },
        [&files](PacketMerge& merged, const FileReading& reading) {
            if (!reading.content)
                return;
            if (!reading.content->readAgain)
                merged.add(*reading.file, *reading.content);
            else if (const std::optional<QByteArray> bytes = readBytes(files, reading.file->path))
                merged.add(*reading.file, readContent(*bytes, true));
        },
        PacketMerge(found.size()), QtConcurrent::OrderedReduce | QtConcurrent::SequentialReduce);
    return merge.take();
}
