#pragma once

#include <QStringList>

// The folders given on the command line, or else the locations the app has selected (the
// documents folder when it has none), read from its preference file without changing it.
// A damaged preference file is reported on standard error and the app's defaults apply.
QStringList foldersOrAppSelection(const QStringList& given);
