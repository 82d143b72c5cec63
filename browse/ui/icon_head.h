#pragma once

#include "ui/tone.h"

class QHBoxLayout;
class QLabel;
class QWidget;

// A 44-pixel icon box beside a title over a message: the head of the seed page's panels and of
// the banner that greets a saved seed.
QHBoxLayout* iconHead(char16_t icon, Tone tone, QLabel* title, QLabel* message, QWidget* parent);
