/*
 * Drives an AppNavigator over a real ScreenStack in a shown window, and checks which screen is on
 * top, how many are left and where the focus lands. The makers return plain widgets named after
 * the arguments they got, so one string comparison checks both the choice of screen and the data
 * handed to it. Calls go through the global navigator(), which has to reach the AppNavigator built
 * last. Closed screens go by deferred deletion, so tests flush it before they look at what
 * remains.
 */
#include "app/app_navigator.h"
#include "tests/fakes/qstring_printer.h"
#include "ui/screen_stack.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

SeedPacket packetWithId(const QString& id) {
    SeedPacket packet;
    packet.id = id;
    return packet;
}

// A stack whose base holds a focusable field (the shell stands in), and a navigator on it that
// pushes plain named screens.
class NavigatorTest : public ::testing::Test {
protected:
    // Declared before app, so that app, which was given a reference to the stack in this window,
    // is destroyed first.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* base = new QWidget;
    QLineEdit* baseField = new QLineEdit(base);
    ScreenStack* stack = new ScreenStack(base, window.get());
    std::unique_ptr<AppNavigator> app;

    void SetUp() override {
        const auto named = [](const QString& name) {
            auto* screen = new QWidget;
            screen->setObjectName(name);
            return screen;
        };
        app = std::make_unique<AppNavigator>(
            *stack,
            ScreenMakers{[=] { return named(QStringLiteral("encrypt")); },
                         [=](const std::optional<SeedPacket>& packet) {
                             return named(QStringLiteral("decrypt:") +
                                          (packet ? packet->id : QStringLiteral("none")));
                         },
                         [=](const SeedPacket& packet, bool justCreated) {
                             // The flag is written as a digit: a plain opening of packet abc gives
                             // "detail:abc:0", a just created packet new gives "detail:new:1".
                             return named(
                                 QStringLiteral("detail:%1:%2").arg(packet.id).arg(justCreated));
                         },
                         [=](const SeedPacket& packet) {
                             return named(QStringLiteral("rehearsal:") + packet.id);
                         }});
        window->resize(400, 300);
        window->show();
        window->activateWindow();
        // A widget only has the focus in an active window, so the focus checks depend on this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        baseField->setFocus();
    }
    QString top() const { return stack->currentWidget()->objectName(); }
    // Deferred deletions normally wait for the event loop; sending them by hand lets a test check
    // the state after them at once.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(NavigatorTest, PushedScreensCloseBackToTheBaseWithItsFocus) {
    navigator().openDecrypt(packetWithId(QStringLiteral("abc")));
    EXPECT_EQ(top(), QStringLiteral("decrypt:abc"));
    EXPECT_FALSE(base->isVisible());
    navigator().openSeedDetail(packetWithId(QStringLiteral("abc")));
    EXPECT_EQ(top(), QStringLiteral("detail:abc:0"));
    navigator().openPasswordRehearsal(packetWithId(QStringLiteral("abc")));
    EXPECT_EQ(top(), QStringLiteral("rehearsal:abc"));

    // Each close uncovers the screen beneath: rehearsal, then detail, then decrypt, then the base.
    navigator().close(stack->currentWidget());
    EXPECT_EQ(top(), QStringLiteral("detail:abc:0"));
    navigator().close(stack->currentWidget());
    EXPECT_EQ(top(), QStringLiteral("decrypt:abc"));
    navigator().close(stack->currentWidget());
    settle();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_TRUE(base->isVisible());
    EXPECT_TRUE(baseField->hasFocus());
    navigator().openDecrypt();
    EXPECT_EQ(top(), QStringLiteral("decrypt:none"));
}

TEST_F(NavigatorTest, TheWizardReplacedByItsDetailScreenClosesStraightBackToTheBase) {
    int closed = 0;
    navigator().openEncrypt([&] { ++closed; });
    QWidget* wizard = stack->currentWidget();
    navigator().replaceWithSeedDetail(wizard, packetWithId(QStringLiteral("new")), true);
    // Made at once, shown on the next turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == QStringLiteral("detail:new:1"); }));
    settle();
    EXPECT_EQ(closed, 1) << "the wizard is gone once replaced";
    EXPECT_EQ(top(), QStringLiteral("detail:new:1"));
    // The base and the detail screen: the wizard is not left underneath, so a single close leads
    // back to the base.
    EXPECT_EQ(stack->count(), 2);

    navigator().close(stack->currentWidget());
    settle();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_TRUE(baseField->hasFocus());
    EXPECT_EQ(closed, 1);
}

TEST_F(NavigatorTest, TheBaseAndStrangersAreNeverClosed) {
    navigator().close(base);
    // It lives in this function and was never pushed, so the navigator must neither remove nor
    // delete it.
    QWidget stranger;
    navigator().close(&stranger);
    navigator().close(nullptr);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_TRUE(base->isVisible());
}

TEST_F(NavigatorTest, ClosingCallbacksDoNotRunWhenTheAppGoesAway) {
    int closed = 0;
    navigator().openEncrypt([&] { ++closed; });
    // The navigator goes before the window that holds its stack. The wizard still open then dies
    // with the window, which must not count as a close.
    app.reset();
    window.reset();
    settle();
    EXPECT_EQ(closed, 0);
}

TEST_F(NavigatorTest, MissingScreensOpenNothing) {
    // The new navigator is built before the assignment destroys the old one, and navigator() must
    // still reach the new one afterwards.
    app = std::make_unique<AppNavigator>(
        *stack, ScreenMakers{[] { return nullptr; },
                             [](const std::optional<SeedPacket>&) { return nullptr; },
                             [](const SeedPacket&, bool) { return nullptr; },
                             [](const SeedPacket&) { return nullptr; }});
    navigator().openEncrypt([] {});
    navigator().openPasswordRehearsal(packetWithId(QStringLiteral("x")));
    navigator().openDecrypt();
    navigator().openSeedDetail(packetWithId(QStringLiteral("x")));
    EXPECT_EQ(stack->count(), 1);
}

} // namespace
