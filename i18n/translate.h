#pragma once

#include "settings/observable.h"

#include <QList>
#include <QPair>
#include <QString>

class PreferenceStore;

// Ordered placeholder values: name (without braces) -> replacement text.
using Placeholders = QList<QPair<QString, QString>>;

// The text of `key` in the current language, placeholders filled in the given order. A key
// without a text (not even in French) comes back unchanged, so it shows on screen as itself.
QString translate(const QString& key);
QString translate(const QString& key, const Placeholders& values);

// Replaces every "{name}" by its value, literally, one entry after the other on the growing
// text; placeholders without an entry stay. For callers that fill a translated text later.
QString fillPlaceholders(QString text, const Placeholders& values);

// "fr", "en" or "es".
QString currentLanguage();
// Ignores any code other than "fr", "en" and "es".
void setLanguage(const QString& code);
// Reads the stored language (missing: "fr"), applies it and publishes the language in use
// (an unsupported stored code changes nothing, so French stays at start-up).
void loadLanguageSetting(const PreferenceStore& store);
// Stores, applies and publishes a language; unknown codes change nothing.
void changeLanguage(PreferenceStore& store, const QString& code);

// Observable copy of the current language; screens rebuild when it changes.
ObservableString& languageNotifier();
