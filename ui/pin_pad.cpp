#include "ui/pin_pad.h"

#include "ui/icons.h"
#include "ui/pin_key.h"

#include <QGridLayout>

PinPad::PinPad(QWidget* parent)
    : QWidget(parent)
    , grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("pinPad"));
    grid_->setContentsMargins(0, 0, 0, 0);
    const auto place = [this](PinKey* key, const QString& name, int row, int column) {
        key->setObjectName(name);
        grid_->addWidget(key, row, column);
        keys_.append(key);
    };
    for (int digit = 0; digit <= 9; ++digit) {
        auto* key = new PinKey(QString::number(digit), false, this);
        connect(key, &PinKey::clicked, this, [this, digit] { Q_EMIT digitPressed(digit); });
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        place(key, QStringLiteral("pinKey%1").arg(digit), row, column);
    }
    auto* backspace = new PinKey(icons::text(icons::backspace), true, this);
    backspace->setAccessibleName(QStringLiteral("⌫"));
    connect(backspace, &PinKey::clicked, this, &PinPad::backspacePressed);
    place(backspace, QStringLiteral("pinKeyBackspace"), 3, 2);
    setCompact(false);
}

void PinPad::setCompact(bool compact) {
    grid_->setHorizontalSpacing(compact ? 14 : 20);
    grid_->setVerticalSpacing(compact ? 10 : 14);
    for (PinKey* key : keys_)
        key->setCompact(compact);
}
