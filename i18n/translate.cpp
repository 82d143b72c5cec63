#include "i18n/translate.h"

#include "i18n/translation_table.h"
#include "settings/preferences.h"

namespace {
QString& languageCode() {
    static QString code = QStringLiteral("fr");
    return code;
}
bool isSupported(const QString& code) {
    return code == QLatin1String("fr") || code == QLatin1String("en") ||
           code == QLatin1String("es");
}
} // namespace

QString translate(const QString& key) {
    return translate(key, {});
}

QString translate(const QString& key, const Placeholders& values) {
    const std::optional<QString> text = builtInTable().text(key, languageCode());
    return text ? fillPlaceholders(*text, values) : key;
}

QString fillPlaceholders(QString text, const Placeholders& values) {
    for (const auto& [name, value] : values)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

QString currentLanguage() {
    return languageCode();
}

void setLanguage(const QString& code) {
    if (isSupported(code))
        languageCode() = code;
}

void loadLanguageSetting(const PreferenceStore& store) {
    setLanguage(readPref(store, prefs::appLocale));
    // Screens must never see a code that the lookup does not use.
    languageNotifier().set(currentLanguage());
}

void changeLanguage(PreferenceStore& store, const QString& code) {
    if (!isSupported(code))
        return;
    writePref(store, prefs::appLocale, code);
    setLanguage(code);
    languageNotifier().set(code);
}

ObservableString& languageNotifier() {
    static ObservableString notifier(QStringLiteral("fr"));
    return notifier;
}
