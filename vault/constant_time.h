#pragma once

#include <QByteArrayView>

// Whether the two are equal, comparing every byte whatever the first difference, so that the
// time taken tells nothing about where they differ (only whether their lengths do).
bool sameBytesInConstantTime(QByteArrayView a, QByteArrayView b);
