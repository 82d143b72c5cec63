#pragma once

#include <QString>

// The default collection of the test session's real keyring (scripts/with_test_keyring.sh),
// locked and unlocked over D-Bus the way another program or the desktop would. Unlocking uses
// the keyring password and no prompt, so a test can never wait for a window.
namespace testKeyring {
// Empty on success, else what went wrong.
QString lockDefaultCollection();
QString unlockDefaultCollection();
bool defaultCollectionLocked();
} // namespace testKeyring

// Locks the default collection for the life of the object, then unlocks it again, so a failing
// test leaves the keyring usable for the next one.
class LockedKeyring {
public:
    LockedKeyring() { error_ = testKeyring::lockDefaultCollection(); }
    ~LockedKeyring() { testKeyring::unlockDefaultCollection(); }
    LockedKeyring(const LockedKeyring&) = delete;
    LockedKeyring& operator=(const LockedKeyring&) = delete;

    // Empty when the collection was locked.
    QString error() const { return error_; }

private:
    QString error_;
};
