#pragma once

#include <QString>

// Text for standard output and standard error, written as UTF-8 and flushed at once so that
// messages and results keep their order when both streams go to one terminal.
void writeOut(const QString& text);
void writeErr(const QString& text);

// Long lines broken at spaces so that none is wider than `width` (help texts).
QString wrapForTerminal(const QString& text, int width = 80);

bool stdinIsTerminal();
bool stderrIsTerminal();

// Text read from a file shown on a terminal: control and format characters (escape sequences,
// direction overrides) are written as \u{XXXX} so that a crafted label cannot drive the terminal.
QString displayText(const QString& text);
// The same for JSON text, those characters written as JSON escapes (\u202e) instead: the text
// stays the same JSON value, and a packet printed this way reads back as the same packet. Such
// characters stand only inside strings in compact JSON, where an escape is always valid.
QString displayJson(const QString& json);

class SecretString;
// A mnemonic followed by a line break on standard output; the encoded copy is wiped.
void writeSecretOut(const SecretString& secret);
