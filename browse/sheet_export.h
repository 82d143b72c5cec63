#pragma once

#include "storage/file_layer.h"
#include "vault/seed_packet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

enum class SheetKind { Html, Pdf };

// One export sheet, built once and written unchanged to every folder.
struct SheetDocument {
    QByteArray bytes;
    QString fileName; // quillmark_<label>_<yyyyMMddTHHmmss>.html or .pdf
    QString typeName; // "HTML" or "PDF", for the saved message
};

// Draws the QR image and builds the sheet. Slow (PNG and PDF encoding): run it on a worker.
// Throws SheetError when the QR code or the document cannot be made.
SheetDocument buildSheetDocument(const SeedPacket& packet, SheetKind kind,
                                 const QDateTime& now = QDateTime::currentDateTimeUtc());

// What writeSheetToLocations did.
struct SheetWrites {
    int written = 0;
    QStringList missed; // the locations that could not be written, in the order given
};

// Writes the document into each path's packet folder, as a packet is written, replacing a file
// of the same name. A location that cannot be written is skipped.
SheetWrites writeSheetToLocations(const SheetDocument& document, const QStringList& paths,
                                  FileLayer& files = diskFiles());

// "<type> saved to <n> folder(s)", then the locations missed.
QString sheetSavedMessage(const SheetDocument& document, const SheetWrites& writes);
