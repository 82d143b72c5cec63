/*
 * Draws a password's strength as a partly filled bar with a level name, crack times and a warning
 * for a medium level. setStrength() stores the rating it is given and refresh() derives the
 * labels, their visibility and the accessible texts from it; nothing is rated here. The bar keeps
 * no level of its own but reads the meter's when it paints.
 */
#include "workflows/ui/password_strength_meter.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"
#include "workflows/crack_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int ratedLevels = 5;

// 1 for very weak up to 5 for very strong; 0 when the password is not rated.
int filledSteps(StrengthLevel level) {
    // Relies on the order of the enum, with the rated levels following TooShort without a gap.
    // TooShort itself gives 0, and a level declared before it would give a negative number, which
    // max() raises to 0.
    return std::max(0, static_cast<int>(level) - static_cast<int>(StrengthLevel::TooShort));
}

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// level added later. The return after it serves a value outside the enum.
QColor levelColor(StrengthLevel level) {
    switch (level) {
    case StrengthLevel::Empty:
    case StrengthLevel::TooShort:
    case StrengthLevel::VeryWeak:
        return fixedColors::errorRed;
    case StrengthLevel::Weak:
        return QColor(0xF9, 0x73, 0x16);
    case StrengthLevel::Medium:
        return QColor(0xEA, 0xB3, 0x08);
    case StrengthLevel::Strong:
        return QColor(0x4A, 0xC2, 0x6B);
    case StrengthLevel::VeryStrong:
        return fixedColors::successGreen;
    }
    return fixedColors::errorRed;
}
} // namespace

// Holds a reference to the meter and asks for the level at each paint, so a new level appears only
// once update() is called, as refresh() does at its end.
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
        const int steps = filledSteps(meter_.level());
        // An unrated password leaves the empty track drawn above as the whole picture.
        if (steps == 0)
            return;
        painter.setBrush(levelColor(meter_.level()));
        QRectF filled = track;
        // On a track 200 wide, a level of 3 steps fills 200 * 3 / 5 = 120. Five steps fill it all.
        filled.setWidth(track.width() * steps / ratedLevels);
        painter.drawRoundedRect(filled, 3, 3);
    }

private:
    const PasswordStrengthMeter& meter_;
};

PasswordStrengthMeter::PasswordStrengthMeter(QWidget* parent)
    : QWidget(parent)
    , bar_(new Bar(*this, this))
    , label_(makeLabel(QString(), textFont(12, QFont::Bold), this))
    , times_(makeLabel(QString(), textFont(12), this))
    , mediumWarning_(new NoticeBox(icons::warning, Tone::Warning, this)) {
    setObjectName(QStringLiteral("passwordStrengthMeter"));
    times_->setObjectName(QStringLiteral("passwordCrackTimes"));
    times_->setWordWrap(true);
    mediumWarning_->setObjectName(QStringLiteral("passwordMediumWarning"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(bar_, 1, Qt::AlignVCenter);
    label_->setMinimumWidth(90);
    row->addWidget(label_);
    column->addLayout(row);
    column->addWidget(times_);
    column->addWidget(mediumWarning_);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void PasswordStrengthMeter::setStrength(const PasswordStrength& strength) {
    strength_ = strength;
    refresh();
}

QString PasswordStrengthMeter::label() const {
    return label_->text();
}

QString PasswordStrengthMeter::timesText() const {
    return times_->text();
}

void PasswordStrengthMeter::refresh() {
    const QString key = strengthLevelKey(strength_.level);
    // A level without a key gets an empty label, and translate() is not asked for an empty key.
    label_->setText(key.isEmpty() ? QString() : translate(key));
    setTextColor(label_, levelColor(strength_.level));
    const bool rated = filledSteps(strength_.level) > 0;
    // Emptied as well as hidden when unrated: the accessible description below is read from this
    // label whether it is visible or not, and would otherwise go on giving the times of the
    // previous password.
    times_->setText(
        rated ? translate(QStringLiteral("pwd_crack_times"),
                          {{QStringLiteral("one"), crackTimeText(strength_.oneCardSeconds)},
                           {QStringLiteral("many"), crackTimeText(strength_.manyCardsSeconds)}})
              : QString());
    setTextColor(times_, activePalette().mutedText);
    times_->setVisible(rated);
    // Set even while the box is hidden, so that it is already in the current language when a
    // medium password reveals it.
    mediumWarning_->setText(translate(QStringLiteral("pwd_medium_warning")));
    mediumWarning_->setVisible(strength_.level == StrengthLevel::Medium);
    // Both accessible texts are read back from the labels, so they have to be set after them.
    setAccessibleName(label_->text());
    setAccessibleDescription(times_->text());
    bar_->update();
}
