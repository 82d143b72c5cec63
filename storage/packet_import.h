#pragma once

#include "storage/file_layer.h"
#include "vault/seed_packet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class PacketStore;

// What an import file held, in file order.
struct ParsedImport {
    QList<SeedPacket> packets;
    // Why the whole text was not one JSON value; set only when the line pass ran.
    std::optional<QString> wholeTextError;
};

// An import failure in words that never quote the file (a JSON syntax error by its position).
QString describeImportError(const std::exception& error);

// Reads a backup array, a single packet object, or lines of packet JSON and "QMv1:"/"QMv2:"
// strings (other lines ignored). Tolerates a byte-order mark and malformed UTF-8.
ParsedImport parseImportBytes(const QByteArray& bytes);

// The QR codes read in a photo, a scan or a PDF, and the different packets among them.
struct CodesRead {
    int codes = 0;
    int packets = 0;
};

struct ImportResult {
    enum class Outcome {
        imported,     // a success, even when every packet was already stored
        nothingFound, // no packet in the file; nothing saved
        failed,       // a load or save failed; packets saved before it stay saved
    };
    Outcome outcome = Outcome::imported;
    int imported = 0;   // packets saved, partially saved ones included
    int duplicates = 0; // packets whose seed was already stored
    // Of the imported ones, those whose Id another seed holds (stored, or earlier in the file):
    // saved beside it under a file name of their own.
    int conflicts = 0;
    bool partial = false; // some packet missed some location
    QStringList missed;   // the locations some imported packet missed, each once
    // Set for the packets of a photo, a scan or a PDF: the summary says how many codes were
    // read, so that a user who photographed more sheets than that sees that some were missed.
    std::optional<CodesRead> codesRead;
    // nothingFound: why the whole text was not JSON (may be absent); failed: the failure.
    std::optional<QString> description;
};

// Saves to the selected locations the packets of the file whose seeds are not stored yet, then
// bumps packetsChanged. The caller reloads its packet list.
ImportResult importPacketBytes(const QByteArray& bytes, const PacketStore& store);
// The same import for packets already read (from the QR codes of a photo): nothingFound, without
// a description, when there is none.
ImportResult importPackets(const QList<SeedPacket>& packets, const PacketStore& store);
// The same import for packets already read and folders given: the seeds not yet in `paths` are
// saved into every one of them. Reads no preference.
ImportResult importPacketsInto(const QList<SeedPacket>& packets, const PacketStore& store,
                               const QStringList& paths);

// An import file's bytes, read as the packet store reads its own files: a regular file once
// links are followed, never more than a backup of 100 000 packets takes. Throws FileError.
QByteArray readImportFile(const QString& path, const FileLayer& files = diskFiles());

// The floating message for a result; an error unless the outcome is `imported`.
QString importResultMessage(const ImportResult& result);
