#pragma once

#include <QString>

// The line the encrypt and decrypt screens show for an unexpected failure: the translated
// "Error", " : ", then the failure's description.
QString failureLine(const QString& description);
