#pragma once

#include <QLatin1String>
#include <QString>

// Every key of the two persistent stores, defined once with its type and its value when
// missing. These names and encodings are on users' machines: never rename them.

struct BoolPref {
    QLatin1String name;
    bool whenMissing;
};
struct IntPref {
    QLatin1String name;
    int whenMissing;
};
struct StringPref {
    QLatin1String name;
    QLatin1String whenMissing;
};
// A list of strings; empty when missing.
struct StringListPref {
    QLatin1String name;
};
// A per-seed key: the prefix followed by the packet's Id exactly as stored.
struct SeedKeyPrefix {
    QLatin1String prefix;
    QString forSeed(const QString& id) const { return QString(prefix) + id; }
};

// A per-seed key of the brute-force guard. A record is kept under the sealed content: the prefix,
// "sha256_" and the 64 lower-case hex digits of sealedContentDigest (vault/guard_target.h), as in
// "bf_lock_until_sha256_9f2c…" (no Id in it). The same content under any Id shares that record.
// Records under the prefix followed by the Id were written by earlier versions, and still are for a
// packet whose Base64 does not decode; they are read until the content has a record of its own.
struct GuardKeyPrefix {
    QLatin1String prefix;
    QString forSeed(const QString& id) const { return QString(prefix) + id; }
    QString forContent(const QString& digest) const {
        return QString(prefix) + QLatin1String("sha256_") + digest;
    }
};

// A per-seed moment: decimal milliseconds since the Unix epoch (UTC), under the prefix followed
// by the packet's Id; missing when it never happened.
struct SeedTimePref {
    QLatin1String prefix;
    QString forSeed(const QString& id) const { return QString(prefix) + id; }
};

namespace prefs {
inline constexpr StringPref appLocale{QLatin1String("app_locale"), QLatin1String("fr")};
inline constexpr BoolPref appDarkMode{QLatin1String("app_dark_mode"), true};
inline constexpr BoolPref appProTheme{QLatin1String("app_pro_theme"), false};
inline constexpr BoolPref autoLockEnabled{QLatin1String("auto_lock_enabled"), false};
inline constexpr IntPref autoLockTimeoutSec{QLatin1String("auto_lock_timeout_sec"), 300};
inline constexpr BoolPref onboardingDone{QLatin1String("onboarding_done"), false};
inline constexpr BoolPref lockSetupDone{QLatin1String("lock_setup_done"), false};
inline constexpr BoolPref exportWarningSeen{QLatin1String("export_warning_seen"), false};
// Empty means new packets go to the documents folder.
inline constexpr StringListPref storageSelectedPaths{QLatin1String("storage_selected_paths")};
inline constexpr StringListPref storageCustomPaths{QLatin1String("storage_custom_paths")};
inline constexpr BoolPref storageMigratedV2{QLatin1String("storage_migrated_v2"), false};
// Legacy: one packet JSON text per entry; read once and removed.
inline constexpr StringListPref legacySeedPackets{QLatin1String("seed_packets")};
// Legacy per-seed guard values, moved into the secure store and removed.
inline constexpr SeedKeyPrefix legacyBfAttempts{QLatin1String("bf_attempts_")};
inline constexpr SeedKeyPrefix legacyBfLocked{QLatin1String("bf_locked_")};
// When the password last opened the packet in a rehearsal; not a secret.
inline constexpr SeedTimePref passwordCheckedAt{QLatin1String("password_checked_at_")};
} // namespace prefs

namespace secure {
// Salted PIN hash; missing: no PIN set.
inline constexpr QLatin1String appLockPinHash("app_lock_pin_hash");
// Legacy PIN digits in clear; converted into the hash on first use and deleted.
inline constexpr QLatin1String appLockPinLegacy("app_lock_pin");
// Decimal integer; missing: 0.
inline constexpr QLatin1String pinFailedAttempts("pin_failed_attempts");
// Decimal milliseconds since the Unix epoch (UTC); missing: not locked.
inline constexpr QLatin1String pinLockUntil("pin_lock_until");
// Decimal integer; missing: 0.
inline constexpr QLatin1String pinLockoutCount("pin_lockout_count");
// Per seed: decimal integer, missing 0.
inline constexpr GuardKeyPrefix bfAttempts{QLatin1String("bf_attempts_")};
// Per seed: decimal milliseconds since the Unix epoch (UTC), missing: not locked.
inline constexpr GuardKeyPrefix bfLockUntil{QLatin1String("bf_lock_until_")};
// Per seed: decimal integer, missing 0.
inline constexpr GuardKeyPrefix bfLockCount{QLatin1String("bf_lock_count_")};
} // namespace secure
