#pragma once

#include <QString>

class QWidget;

// The storage screen's feedback: three seconds at the bottom of `screen`, green with a check or
// red with an error sign; nothing when the screen is not shown.
void showStorageMessage(QWidget* screen, const QString& text, bool isError);
