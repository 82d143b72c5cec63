#pragma once

#include <QString>

// Rich text for a label that shows `plain` with every technical token (AES-256-GCM,
// PBKDF2-SHA512: capitals and digits joined by hyphens) kept on one line. Word wrap would
// otherwise break such a token after a hyphen.
QString withUnbrokenTokens(const QString& plain);
