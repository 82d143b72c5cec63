#pragma once

#include "ui/tone.h"

#include <QFrame>

class QLabel;

// A message panel inside a screen: an icon and a wrapped text on a soft tint of its tone, with a
// thin border of the same tone. Warnings use Tone::Warning, errors Tone::Error, success banners
// Tone::Success and hints Tone::Info.
//
//   auto* warning = new NoticeBox(icons::warning, Tone::Warning, this);
//   warning->setText(translate("encrypt_warning"));
//
// Its accessible name is its text unless the owner sets another one; set the text again on a
// language change.
class NoticeBox : public QFrame {
    Q_OBJECT
public:
    NoticeBox(char16_t icon, Tone tone, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    Tone tone() const { return tone_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshColors();

    Tone tone_;
    QLabel* icon_;
    QLabel* text_;
};
