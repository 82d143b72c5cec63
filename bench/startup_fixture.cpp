// Prepares the current HOME (and the Secret Service of the current D-Bus session) for one of the
// ways the app opens, for the start-up benchmark:
//   startup_fixture first-run   nothing stored: the onboarding opens
//   startup_fixture pin         onboarding and PIN set-up done, auto-lock on: the lock screen
//   startup_fixture shell       onboarding and PIN set-up done, no lock, 1 000 stored packets
#include "bench/fake_packets.h"
#include "lock/clock.h"
#include "lock/pin_store.h"
#include "platform/linux/json_preference_store.h"
#include "platform/linux/libsecret_secure_store.h"
#include "settings/preferences.h"
#include "storage/storage_location.h"
#include "vault/seed_packet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

constexpr int storedPacketCount = 1000;

void storePackets() {
    const QString folder = packetFolderOf(documentsFolder());
    QDir().mkpath(folder);
    for (int i = 0; i < storedPacketCount; ++i) {
        const SeedPacket packet = fakePacket(i);
        QFile file(folder + QLatin1Char('/') + packetFileName(packet));
        if (!file.open(QIODevice::WriteOnly) || file.write(packetJsonText(packet).toUtf8()) < 0)
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

void returningUser(PreferenceStore& prefs, bool locked) {
    writePref(prefs, prefs::onboardingDone, true);
    writePref(prefs, prefs::lockSetupDone, true);
    writePref(prefs, prefs::autoLockEnabled, locked);
    writePref(prefs, prefs::storageMigratedV2, true);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString mode = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    JsonPreferenceStore prefs(JsonPreferenceStore::defaultFilePath());
    LibsecretSecureStore secrets;
    PinStore pins(secrets, appClock());
    if (mode == QLatin1String("first-run")) {
        pins.clearPinData();
    } else if (mode == QLatin1String("pin")) {
        returningUser(prefs, true);
        pins.setPin(QStringLiteral("1234"));
    } else if (mode == QLatin1String("shell")) {
        returningUser(prefs, false);
        storePackets();
    } else {
        std::fprintf(stderr, "usage: %s first-run|pin|shell\n", argv[0]);
        return 2;
    }
    return 0;
}
