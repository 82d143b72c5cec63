/*
 * Holds the one navigator pointer that the whole program shares. navigator() reads it on each call
 * and falls back to a do-nothing object, so callers never test for null. The pointer is not owned:
 * an installed navigator must outlive its use or be replaced first.
 */
#include "ui/navigator.h"

namespace {

class NoNavigator final : public Navigator {
public:
    // Drops the callback without running it, as no screen opens that could close.
    void openEncrypt(std::function<void()>) override {}
    void openDecrypt(const std::optional<SeedPacket>&) override {}
    void openPasswordRehearsal(const SeedPacket&) override {}
    void openSeedDetail(const SeedPacket&, bool) override {}
    void replaceWithSeedDetail(QWidget*, const SeedPacket&, bool) override {}
    void close(QWidget*) override {}
    void openStorage() override {}
};

// Returns a reference to the pointer itself, so that setNavigator() can assign through it.
Navigator*& installed() {
    static Navigator* navigator = nullptr;
    return navigator;
}

} // namespace

Navigator& navigator() {
    static NoNavigator none;
    Navigator* current = installed();
    return current ? *current : none;
}

void setNavigator(Navigator* navigator) {
    installed() = navigator;
}
