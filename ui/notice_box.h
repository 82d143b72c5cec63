#pragma once

#include "ui/tone.h"

#include <QWidget>

class QLabel;

// A tinted box with an icon in its tone and a wrapped text: a standing warning or hint on a
// screen (not a floating message).
//
//   auto* warning = new NoticeBox(icons::info, Tone::Warning, this);
//   warning->setText(translate("encrypt_warning"));
//
// The text is the owner's: set it again on a language change. It is also the accessible name.
class NoticeBox : public QWidget {
    Q_OBJECT
public:
    NoticeBox(char16_t icon, Tone tone, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void recolor();

    Tone tone_;
    QLabel* icon_;
    QLabel* text_;
};
