#include "i18n/translate.h"

#include "settings/preferences.h"

namespace {
QString& languageCode() {
    static QString code = QStringLiteral("fr");
    return code;
}
bool isSupported(const QString& code) {
    return code == QLatin1String("fr") || code == QLatin1String("en") || code == QLatin1String("es");
}
} // namespace

QString translate(const QString& key) { return key; }

QString translate(const QString& key, const Placeholders& values) {
    QString text = translate(key);
    for (const auto& [name, value] : values)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

QString currentLanguage() { return languageCode(); }

void setLanguage(const QString& code) {
    if (isSupported(code))
        languageCode() = code;
}

void loadLanguageSetting(const PreferenceStore& store) {
    const QString code = readPref(store, prefs::appLocale);
    setLanguage(code);
    languageNotifier().set(code);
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
