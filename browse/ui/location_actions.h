#pragma once

#include <QString>

class QWidget;

// Opens the location's packet folder in the file manager; when that cannot be started the path
// goes to the clipboard and `screen` says so for 2 seconds.
void openLocationFrom(QWidget* screen, const QString& path);
