#pragma once

#include "ui/tone.h"

#include <QWidget>

// A pill: a short text on a soft tint of its tone, with an optional leading icon or dot.
//
//   auto* count = new Badge(QString::number(n), Tone::Accent, this);
//   auto* online = new Badge(translate("online"), Tone::Error, this);
//   online->setDot(true);
//   auto* attempts = new Badge(text, Tone::Neutral, this);
//   attempts->setIcon(icons::shield);
//
// Its accessible name is its text; set the text again on a language change.
class Badge : public QWidget {
    Q_OBJECT
public:
    Badge(const QString& text, Tone tone, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setTone(Tone tone);
    Tone tone() const { return tone_; }
    // A Material icon before the text; 0 for none.
    void setIcon(char16_t icon);
    // A small round dot before the text.
    void setDot(bool dot);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int leadWidth() const;

    QString text_;
    Tone tone_;
    char16_t icon_ = 0;
    bool dot_ = false;
};
