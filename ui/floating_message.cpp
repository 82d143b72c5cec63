/*
 * Shows a rounded, coloured message near the bottom of a screen for a limited time.
 * showFloatingMessage first deletes the screen's older messages, then the constructor builds the
 * row, starts the timer and places the box. From then on the message follows the screen's resizes
 * through an event filter and deletes itself when the timer fires.
 */
#include "ui/floating_message.h"

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/widgets.h"
#include "lock/clock.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int bottomMargin = 24;
constexpr int widestMessage = 560;

QColor background(MessageKind kind) {
    switch (kind) {
    case MessageKind::Success:
        return fixedColors::successGreen;
    case MessageKind::Error:
        return fixedColors::errorRed;
    case MessageKind::Warning:
        return fixedColors::warningAmber;
    }
    return fixedColors::errorRed;
}

char16_t iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Success:
        return icons::checkCircle;
    case MessageKind::Error:
        return icons::error;
    case MessageKind::Warning:
        return icons::warning;
    }
    return icons::error;
}
} // namespace

FloatingMessage::FloatingMessage(QWidget* screen, MessageKind kind, const QString& text,
                                 std::chrono::milliseconds duration)
    : QWidget(screen)
    , kind_(kind)
    , hideTimer_(appClock().createTimer(TimerKind::SingleShot)) {
    setObjectName(QStringLiteral("floatingMessage"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 18, 12);
    row->setSpacing(10);
    auto* icon = makeIconLabel(iconFor(kind), 20, this);
    auto* label = makeLabel(text, textFont(14, QFont::DemiBold), this);
    label->setObjectName(QStringLiteral("floatingMessageText"));
    label->setWordWrap(true);
    for (QLabel* part : {icon, label})
        setTextColor(part, fixedColors::onAccent);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);

    screen->installEventFilter(this);
    // Deletion waits for the event loop because the timer is a member: deleting at once would
    // destroy it while it is still emitting.
    connect(hideTimer_.get(), &Timer::timeout, this, &QObject::deleteLater);
    hideTimer_->start(duration);
    place();
    raise();
    show();
}

FloatingMessage::~FloatingMessage() = default;

QString FloatingMessage::text() const {
    return findChild<QLabel*>(QStringLiteral("floatingMessageText"))->text();
}

void FloatingMessage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background(kind_));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

bool FloatingMessage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void FloatingMessage::place() {
    const QWidget* screen = parentWidget();
    // Leaves 24 pixels on each side up to the widest size: a screen 400 wide gives 352, one 1000
    // wide gives 560.
    const int width = std::min(widestMessage, screen->width() - 2 * bottomMargin);
    // On a screen narrower than 48 pixels the difference is negative, so it is raised to 0.
    setFixedWidth(std::max(width, 0));
    // The width must be fixed first, since wrapped text grows taller as it narrows; move() then
    // needs the final height.
    adjustSize();
    move((screen->width() - this->width()) / 2, screen->height() - height() - bottomMargin);
}

FloatingMessage* showFloatingMessage(QWidget* screen, MessageKind kind, const QString& text,
                                     std::chrono::milliseconds duration) {
    if (!screen || !screen->isVisible())
        return nullptr;
    for (auto* older : screen->findChildren<FloatingMessage*>(Qt::FindDirectChildrenOnly))
        delete older;
    // The screen owns the message and the timer may delete it sooner, so a kept pointer goes
    // stale.
    return new FloatingMessage(screen, kind, text, duration);
}
