#include "app/app_navigator.h"

#include "app/hosted_screens.h"
#include "app/navigation_shell.h"
#include "app/shell_tabs.h"
#include "ui/screen_stack.h"

#include <QApplication>
#include <QTimer>

ScreenMakers hostedScreenMakers() {
    return {makeEncryptScreen, makeDecryptScreen, makeSeedDetailScreen,
            makePasswordRehearsalScreen};
}

AppNavigator::AppNavigator(ScreenStack& stack, ScreenMakers makers)
    : stack_(stack)
    , makers_(std::move(makers)) {
    setNavigator(this);
}

AppNavigator::~AppNavigator() {
    if (&navigator() == this)
        setNavigator(nullptr);
}

void AppNavigator::openEncrypt(std::function<void()> onClosed) {
    QWidget* screen = makers_.encrypt();
    if (!screen)
        return;
    if (onClosed)
        // Tied to this navigator, so nothing runs while the whole screen tree is torn down.
        connect(screen, &QObject::destroyed, this,
                [onClosed = std::move(onClosed)] { onClosed(); });
    push(screen);
}

void AppNavigator::openDecrypt(const std::optional<SeedPacket>& packet) {
    if (QWidget* screen = makers_.decrypt(packet))
        push(screen);
}

void AppNavigator::openPasswordRehearsal(const SeedPacket& packet) {
    if (QWidget* screen = makers_.rehearsal(packet))
        push(screen);
}

void AppNavigator::openSeedDetail(const SeedPacket& packet, bool justCreated) {
    if (QWidget* screen = makers_.detail(packet, justCreated))
        push(screen);
}

void AppNavigator::replaceWithSeedDetail(QWidget* current, const SeedPacket& packet,
                                         bool justCreated) {
    QWidget* detail = makers_.detail(packet, justCreated);
    if (!detail) {
        remove(current);
        return;
    }
    // Made now, shown on the next turn of the event loop: making the screen and showing it
    // (its polish, first layout and paint) are two waits of the UI thread instead of one as
    // long as both. The stack holds the screen, hidden, in between. A zero timer rather than a
    // queued call: a queued call runs in the same batch of posted events as the answer that
    // made the screen, with no input or timer in between.
    detail->setParent(&stack_);
    auto* nextTurn = new QTimer(detail);
    nextTurn->setSingleShot(true);
    connect(nextTurn, &QTimer::timeout, this,
            [this, detail, nextTurn, current = QPointer(current)] {
                nextTurn->deleteLater();
                const QPointer<QWidget> focus = focusBefore_.value(current);
                push(detail);
                // Closing the detail screen returns to what lay below the screen it replaced.
                focusBefore_.insert(detail, focus);
                remove(current);
            });
    nextTurn->start(0);
}

void AppNavigator::close(QWidget* screen) {
    remove(screen);
}

void AppNavigator::openStorage() {
    while (stack_.count() > 1)
        remove(stack_.widget(stack_.count() - 1));
    // Before onboarding and the PIN set-up are done there is no shell, and nothing to show.
    if (auto* shell = stack_.widget(0)->findChild<NavigationShell*>())
        shell->selectTab(shellTab::storage);
}

void AppNavigator::push(QWidget* screen) {
    focusBefore_.insert(screen, QApplication::focusWidget());
    stack_.push(screen);
    screen->setFocus();
}

void AppNavigator::remove(QWidget* screen) {
    const int index = stack_.indexOf(screen);
    if (index <= 0)
        return;
    const QPointer<QWidget> focus = focusBefore_.take(screen);
    stack_.removeWidget(screen);
    stack_.setCurrentIndex(stack_.count() - 1);
    screen->hide();
    // The screen may be in the middle of the callback that closes it.
    screen->deleteLater();
    if (focus && focus->isVisible())
        focus->setFocus();
}
