#pragma once

#include <QString>

// `plain` with every technical token (AES-256-GCM, PBKDF2-SHA512: capitals and digits joined by
// hyphens) kept on one line: an invisible word joiner after each of its hyphens forbids the
// line break that word wrap would otherwise make there.
QString withUnbrokenTokens(const QString& plain);
