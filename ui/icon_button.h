#pragma once

#include "ui/tone.h"

#include <QToolButton>

// A borderless button showing one Material icon in the colour of its tone: delete, close.
//
//   auto* remove = new IconButton(icons::deleteForever, Tone::Error, this);
//   remove->setAccessibleName(translate("..."));
//
// Hand cursor; Tab reaches it; Space, Return and Enter press it.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(char16_t icon, Tone tone, QWidget* parent = nullptr);

private:
    void restyle();

    Tone tone_;
};
