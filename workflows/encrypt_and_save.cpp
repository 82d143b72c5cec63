/*
 * Encrypts a seed and saves the packet to the chosen locations. EncryptRequest holds its own
 * copies of the secret texts; encryptAndSaveNow derives and encrypts first, then writes, and
 * reports through SaveOutcome how far the writing got.
 */
#include "workflows/encrypt_and_save.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "workflows/default_label.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
// packetsChanged() lives on the application's thread; the screens listening to it reload there.
void announceNewPacketFile() {
    // Queued, so the worker does not wait for the reload, and bound to the application object
    // rather than to a screen that may be gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { packetsChanged().increment(); }, Qt::QueuedConnection);
}
} // namespace

// Trimming a view creates no intermediate string that would keep the phrase unwiped.
EncryptRequest::EncryptRequest(const QString& seedText, const QString& passwordText,
                               const QString& labelText)
    : mnemonic(unsharedCopy(QStringView(seedText).trimmed()))
    , password(unsharedCopy(passwordText))
    , label(packetLabel(labelText)) {}

EncryptRequest::~EncryptRequest() {
    wipe(mnemonic);
    wipe(password);
}

SavedPacket encryptAndSaveNow(const EncryptRequest& request, const PacketStore& store,
                              const QStringList& paths, const EncryptOptions& options,
                              const std::stop_token& stop) {
    // Encryption stands outside the try block, so its errors and a cancellation reach the caller
    // instead of counting as a failed save.
    SavedPacket saved{
        encryptSeedNow(request.mnemonic, request.password, request.label, options, stop),
        SaveOutcome::Saved,
        {}};
    try {
        store.saveToLocations(saved.packet, paths);
    } catch (const PartialSaveError& partial) {
        // A partial save goes on to the announcement, because some locations now hold a new file;
        // a failed one returns before it.
        saved.outcome = SaveOutcome::Partial;
        saved.missed = partial.missed;
    } catch (const std::exception&) {
        saved.outcome = SaveOutcome::Failed;
        return saved;
    }
    announceNewPacketFile();
    return saved;
}

QString partialSaveMessage(const QStringList& missed) {
    return translate(QStringLiteral("encrypt_save_partial_named"),
                     {{QStringLiteral("locations"), locationNames(missed)}});
}
