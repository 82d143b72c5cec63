/*
 * Shows one location as a checkable button that paints itself and is ticked from outside: a click
 * ends in toggleRequested, and setTicked changes the tick. The constructor copies the location's
 * path, kind and flags, which stay fixed, so a location whose state changed needs a new tile. The
 * fade moves tint_ between 0 and 1, and paintEvent mixes the frame and the background from it,
 * while the check box follows ticked_ at once. retranslate and recolor renew texts and label
 * colors when the appearance changes.
 */
#include "storage/ui/location_tile.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/fonts.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/tone.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int fadeMs = 200;
constexpr int boxSize = 20;
constexpr double radius = 14;

// Blends each channel in a straight line, alpha included: 0 gives `from`, 1 gives `to`. A channel
// going from 0.2 to 0.6 at an amount of 0.25 becomes 0.2 + 0.4 * 0.25 = 0.3. The amount has to
// stay within 0 and 1, or a channel could leave the range of a color.
QColor mix(const QColor& from, const QColor& to, double amount) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * amount);
}

// The order decides: unsafe comes before not connected, and that before the kind, so a location
// that is both unsafe and absent shows the warning sign. recolor tests in the same order, which
// keeps sign and color in step.
char16_t kindIcon(const StorageLocation& location) {
    if (location.unsafe)
        return icons::warning;
    if (!location.connected)
        return icons::usbOff;
    return location.kind == MediaType::internal ? icons::computer : icons::usb;
}
} // namespace

LocationTile::LocationTile(const StorageLocation& location, QWidget* parent)
    : QAbstractButton(parent)
    , path_(location.path)
    , kind_(location.kind)
    , connected_(location.connected)
    , unsafe_(location.unsafe)
    , fade_(new QVariantAnimation(this))
    , icon_(makeIconLabel(kindIcon(location), 22, this))
    , name_(new ElidedLabel(location.name, textFont(14, QFont::Bold), this))
    , absent_(new Badge(QString(), location.unsafe ? Tone::Error : Tone::Warning, this))
    , pathLabel_(new ElidedLabel(location.path, textFont(11), this))
    , open_(new IconButton(icons::folderOpen, this)) {
    setObjectName(QStringLiteral("locationTile"));
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(location.name);
    setAccessibleDescription(location.path);
    setPlainToolTip(this, location.path);
    icon_->setFixedSize(40, 40);
    setPlainToolTip(name_, location.name);
    open_->setObjectName(QStringLiteral("locationOpenFolder"));
    absent_->setObjectName(QStringLiteral("locationNotConnected"));
    absent_->setVisible(!connected_ || unsafe_);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(absent_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(nameRow);
    texts->addWidget(pathLabel_);
    auto* row = new QHBoxLayout(this);
    // The right margin makes room for the check box, which is painted and unknown to the layout:
    // 14 to the edge, 20 for the box and 14 of gap, 48 in all. paintEvent places the box by the
    // same numbers, so they have to change together.
    row->setContentsMargins(14, 10, 14 + boxSize + 14, 10);
    row->setSpacing(12);
    row->addWidget(icon_);
    row->addLayout(texts, 1);
    row->addWidget(open_);

    fade_->setDuration(fadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        tint_ = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &LocationTile::toggleRequested);
    connect(open_, &QToolButton::clicked, this, &LocationTile::openRequested);
    retranslate();
    recolor();
    onAppearanceChanged(this, [this] {
        retranslate();
        recolor();
    });
}

void LocationTile::setTicked(bool ticked) {
    // Qt's own checked state, which screen readers are given, is kept beside ticked_. A click does
    // not change it, because nextCheckState is overridden to do nothing.
    setChecked(ticked);
    if (ticked == ticked_)
        return;
    ticked_ = ticked;
    fade_->stop();
    // Starts from the tint now on screen, so a reversed fade does not jump: unticked at a tint of
    // 0.4, the tile fades from 0.4 to 0.
    fade_->setStartValue(tint_);
    fade_->setEndValue(ticked ? 1.0 : 0.0);
    fade_->start();
}

QWidget* LocationTile::openButton() const {
    return open_;
}

QSize LocationTile::sizeHint() const {
    // The width is a constant and not the layout's, so a long name or path does not change it.
    return {360, layout()->sizeHint().height()};
}

void LocationTile::retranslate() {
    open_->setToolTip(translate(QStringLiteral("storage_open_folder")));
    // Set before the description below, which reads the text back from the pill.
    absent_->setText(translate(unsafe_ ? QStringLiteral("storage_unsafe_folder")
                                       : QStringLiteral("storage_not_connected")));
    // A screen reader says the state before the path, as the pill shows it before the path.
    const bool flagged = !connected_ || unsafe_;
    setAccessibleDescription(flagged ? absent_->text() + QStringLiteral(", ") + path_ : path_);
}

void LocationTile::recolor() {
    const Palette& p = activePalette();
    if (unsafe_)
        setTextColor(icon_, toneColor(Tone::Error, p));
    else if (!connected_)
        setTextColor(icon_, p.mutedText);
    else
        setTextColor(icon_, kind_ == MediaType::internal ? p.accent : p.secondAccent);
    setTextColor(name_, p.text);
    setTextColor(pathLabel_, p.mutedText);
    update();
}

void LocationTile::paintEvent(QPaintEvent*) {
    const Palette& p = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The frame grows from 1 to 2 with the tint. Focus overrides both width and color at once, so
    // a focused tile has the full accent frame, ticked or not.
    const double border = 1 + tint_;
    QColor frame = mix(p.border, p.accent, tint_);
    if (hasFocus())
        frame = p.accent;
    painter.setPen(QPen(frame, hasFocus() ? 2 : border));
    // At a tint of 1 the background is the surface with 12% of the accent mixed in; halfway
    // through the fade it is 6%.
    painter.setBrush(mix(p.surface, mix(p.surface, p.accent, 0.12), tint_));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);

    // The check box, at the right end.
    const QRectF box(width() - 14 - boxSize, (height() - boxSize) / 2.0, boxSize, boxSize);
    painter.setPen(QPen(ticked_ ? p.accent : p.mutedText, 1.5));
    painter.setBrush(ticked_ ? p.accent : QColor(Qt::transparent));
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
    if (ticked_) {
        painter.setPen(fixedColors::onAccent);
        painter.setFont(iconFont(boxSize - 4));
        painter.drawText(box, Qt::AlignCenter, icons::text(icons::check));
    }
}
