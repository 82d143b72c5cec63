#pragma once

#include "vault/packet_cipher.h"
#include "vault/seed_packet.h"

#include <QString>
#include <QStringList>

class PacketStore;

// What the encrypt form hands to the worker. Its secret texts share no buffer with the fields
// they came from, and are wiped when the last copy goes.
struct EncryptRequest {
    // The seed field's text without surrounding whitespace; case and inner spacing kept.
    QString mnemonic;
    // Exactly as typed.
    QString password;
    // The label field's text trimmed, or the default label when that is empty.
    QString label;

    EncryptRequest(const QString& seedText, const QString& passwordText, const QString& labelText);
    EncryptRequest(const EncryptRequest&) = default;
    EncryptRequest& operator=(const EncryptRequest&) = default;
    ~EncryptRequest();
};

enum class SaveOutcome {
    Saved,
    // At least one selected location could not be written; the others hold the packet.
    Partial,
    // No location could be written; the packet is to be discarded.
    Failed,
};

struct SavedPacket {
    SeedPacket packet;
    SaveOutcome outcome = SaveOutcome::Saved;
    QStringList missed; // the location paths a partial save did not reach
};

// The warning after a partial save, naming the locations that were missed.
QString partialSaveMessage(const QStringList& missed);

// Encrypts the request and writes the packet into the packet folder of every path, on the
// calling thread (a worker). Once a file is written, packetsChanged() moves on the application's
// thread, also when the screen that asked is gone by then. Throws DerivationCancelled when `stop`
// is triggered during the derivation (nothing is written then), and the cipher's errors.
SavedPacket encryptAndSaveNow(const EncryptRequest& request, const PacketStore& store,
                              const QStringList& paths, const EncryptOptions& options = {},
                              const std::stop_token& stop = {});
