#pragma once

#include "ui/tone.h"

class QHBoxLayout;
class QLabel;
class QWidget;

// A 44-pixel icon box beside a title over a message: the head of the panels on a seed's page
// that say something is wrong with its copies.
QHBoxLayout* iconHead(char16_t icon, Tone tone, QLabel* title, QLabel* message, QWidget* parent);
