/*
 * Shows a password's strength from 0 to 4 as a partly filled bar with a coloured name beside it.
 * setStrength() stores the clamped value, and refresh() looks up its text key and colour in one
 * table. The bar keeps no value of its own: it reads strength() from the meter on each paint, so
 * refresh() must ask it to repaint.
 */
#include "workflows/ui/password_strength_meter.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int maxStrength = 4;

struct Level {
    const char* key;
    QColor color;
};

// `strength` must lie in 0..maxStrength, which setStrength() ensures by clamping. The table is
// built on the first call and kept, so the returned reference stays valid. Entry 0 has no key, and
// that null is how refresh() knows to show no name.
const Level& level(int strength) {
    static const Level levels[] = {
        {nullptr, QColor()},
        {"pwd_strength_very_weak", fixedColors::errorRed},
        {"pwd_strength_weak", QColor(0xF9, 0x73, 0x16)},
        {"pwd_strength_medium", QColor(0xEA, 0xB3, 0x08)},
        {"pwd_strength_strong", fixedColors::successGreen},
    };
    return levels[strength];
}
} // namespace

class PasswordStrengthMeter::Bar : public QWidget {
public:
    explicit Bar(const PasswordStrengthMeter& meter, QWidget* parent)
        : QWidget(parent)
        , meter_(meter) {
        setFixedHeight(6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(activePalette().border);
        const QRectF track(rect());
        painter.drawRoundedRect(track, 3, 3);
        if (meter_.strength() == 0)
            return;
        painter.setBrush(level(meter_.strength()).color);
        QRectF filled = track;
        // At strength 3 a track 200 wide is filled to 200 * 3 / 4 = 150.
        filled.setWidth(track.width() * meter_.strength() / maxStrength);
        painter.drawRoundedRect(filled, 3, 3);
    }

private:
    const PasswordStrengthMeter& meter_;
};

PasswordStrengthMeter::PasswordStrengthMeter(QWidget* parent)
    : QWidget(parent)
    , bar_(new Bar(*this, this))
    , label_(makeLabel(QString(), textFont(12, QFont::Bold), this)) {
    setObjectName(QStringLiteral("passwordStrengthMeter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(bar_, 1, Qt::AlignVCenter);
    // Reserves room, so that the bar keeps its length while names up to this width come and go.
    label_->setMinimumWidth(90);
    row->addWidget(label_);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void PasswordStrengthMeter::setStrength(int strength) {
    // A value outside the range is pulled to its nearest end, so 7 shows as 4 and -1 as 0.
    strength_ = std::clamp(strength, 0, maxStrength);
    refresh();
}

QString PasswordStrengthMeter::label() const {
    return label_->text();
}

void PasswordStrengthMeter::refresh() {
    const Level& current = level(strength_);
    label_->setText(current.key ? translate(QString::fromLatin1(current.key)) : QString());
    if (current.key)
        setTextColor(label_, current.color);
    setAccessibleName(label_->text());
    bar_->update();
}
