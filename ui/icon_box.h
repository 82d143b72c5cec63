#pragma once

#include "ui/tone.h"

#include <QWidget>

// A rounded square of a soft tint holding one icon in the tone's colour: the head of dialogs
// and message panels. Use Tone::Warning (amber), Tone::Error (red) or Tone::Info (accent).
//
//   auto* head = new IconBox(icons::warning, Tone::Warning, 48, this);
class IconBox : public QWidget {
    Q_OBJECT
public:
    IconBox(char16_t icon, Tone tone, int size, QWidget* parent = nullptr);

    void setIcon(char16_t icon, Tone tone);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    Tone tone_;
};
