#pragma once

#include "tests/fakes/qstring_printer.h"
#include "vault/seed_packet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A packet as the encryptor writes it for a 24-word mnemonic, with the given label.
SeedPacket samplePacket(const QString& label);

// Creates the one QGuiApplication of the test run (fonts and the PDF writer need it).
void ensureGuiApplication();

// Runs a command-line tool and returns what it wrote on standard output. Throws with a clear
// message when the tool is not installed or fails.
QByteArray runTool(const QString& program, const QStringList& arguments);

// What a phone reads from the QR code in an image file: the raw bytes, without re-encoding.
QByteArray scanQr(const QString& imagePath);

// Sets the language for the lifetime of the object, then puts the previous one back.
class LanguageScope {
public:
    explicit LanguageScope(const QString& code);
    ~LanguageScope();
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    QString previous_;
};
