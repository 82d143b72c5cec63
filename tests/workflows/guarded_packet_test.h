#pragma once

// A packet sealed with a fast key derivation, opened under the app's brute-force guard: the
// secure store and the preferences are in memory, the app clock is a manual one.
#include "lock/clock.h"
#include "platform/service_registry.h"
#include "tests/fakes/manual_clock.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"
#include "vault/packet_cipher.h"

#include <gtest/gtest.h>

inline const QString rightPassword = QStringLiteral("right password");
inline const QString wrongPassword = QStringLiteral("wrong password");

class GuardedPacketTest : public ::testing::Test {
protected:
    std::shared_ptr<MemorySecureStore> secrets = std::make_shared<MemorySecureStore>();
    ManualClock clock;

    static SeedPacket sealed(const QString& mnemonic) {
        return encryptSeedNow(mnemonic, rightPassword, QStringLiteral("L"), {1000});
    }
    void SetUp() override {
        services().clear();
        services().add<SecureStore>(secrets);
        services().add<PreferenceStore>(std::make_shared<MemoryPreferenceStore>());
        installAppClock(&clock);
    }
    void TearDown() override {
        installAppClock(nullptr);
        services().clear();
    }
};
