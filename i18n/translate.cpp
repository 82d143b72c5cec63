/*
 * Turns text keys into texts of the current language and switches that language. The language in
 * use is an index into supportedCodes, while languageNotifier() holds a separate copy for
 * observers. Loading and changing the language set the index first and publish afterwards, so an
 * observer that translates at once already gets the new language.
 */
#include "i18n/translate.h"

#include "i18n/translation_table.h"
#include "settings/preferences.h"

#include <array>
#include <atomic>
#include <optional>

namespace {
// The order matters: index 0 is in use until a setting is loaded and has to match the start value
// of languageNotifier().
constexpr std::array<QLatin1String, 3> supportedCodes{QLatin1String("fr"), QLatin1String("en"),
                                                      QLatin1String("es")};

// Workers translate while the settings screen switches the language: the index of the code in
// use is the only shared state, and it is atomic.
std::atomic<std::size_t>& languageIndex() {
    static std::atomic<std::size_t> index{0};
    return index;
}

QString languageCode() {
    return QString(supportedCodes[languageIndex().load(std::memory_order_relaxed)]);
}

std::optional<std::size_t> indexOf(const QString& code) {
    for (std::size_t i = 0; i < supportedCodes.size(); ++i)
        if (code == supportedCodes[i])
            return i;
    return std::nullopt;
}

bool isSupported(const QString& code) {
    return indexOf(code).has_value();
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
    // Order counts: for "{a}", the entries a -> "{b}" and b -> "x" give "x"; in reverse order they
    // give "{b}".
    for (const auto& [name, value] : values)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

QString currentLanguage() {
    return languageCode();
}

void setLanguage(const QString& code) {
    if (const std::optional<std::size_t> index = indexOf(code))
        languageIndex().store(*index, std::memory_order_relaxed);
}

void loadLanguageSetting(const PreferenceStore& store) {
    setLanguage(readPref(store, prefs::appLocale));
    // Screens must never see a code that the lookup does not use.
    languageNotifier().set(currentLanguage());
}

void changeLanguage(PreferenceStore& store, const QString& code) {
    if (!isSupported(code))
        return;
    // Stored first: if the write throws, neither the language nor the notifier has changed.
    writePref(store, prefs::appLocale, code);
    setLanguage(code);
    languageNotifier().set(code);
}

ObservableString& languageNotifier() {
    static ObservableString notifier(QStringLiteral("fr"));
    return notifier;
}
