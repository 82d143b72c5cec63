/*
 * Exercises loading and changing the interface language against an in-memory preference store. The
 * language lives in two process-wide places, the current code used for translation and the
 * notifier that publishes it, so the fixture resets both around each test and records what is
 * published in between. Loading takes a stored code only if it is supported; changing writes the
 * store, applies the code and publishes it.
 */
#include "i18n/translate.h"
#include "settings/preferences.h"
#include "tests/fakes/memory_preference_store.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The language is process-wide: every test starts in French and counts what gets published.
class LanguageSetting : public ::testing::Test {
protected:
    // The reset comes before the connection, so its own publication is not counted. Using the
    // receiver as context ends the connection when the fixture is destroyed, so a later test
    // cannot call into a dead one.
    void SetUp() override {
        reset(QStringLiteral("fr"));
        QObject::connect(&languageNotifier(), &ObservableString::changed, &receiver,
                         [this](const QString& code) { published << code; });
    }
    void TearDown() override { reset(QStringLiteral("fr")); }
    // Setting the language does not stand in for setting the notifier, so both are brought to the
    // same code; otherwise a test could start with the two disagreeing.
    static void reset(const QString& code) {
        setLanguage(code);
        languageNotifier().set(code);
    }

    MemoryPreferenceStore store;
    QObject receiver;
    QStringList published;
};

// An absent stored value means the key was never written, which is a different case from a stored
// empty string.
struct LoadCase {
    const char* start;
    std::optional<QString> stored;
    const char* expected;
};

class LanguageLoad : public LanguageSetting, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LanguageLoad, AppliesAndPublishesOnlySupportedCodes) {
    const LoadCase& c = GetParam();
    reset(QString::fromLatin1(c.start));
    if (c.stored)
        store.setString(QStringLiteral("app_locale"), *c.stored);
    loadLanguageSetting(store);
    EXPECT_EQ(currentLanguage(), QLatin1String(c.expected));
    EXPECT_EQ(languageNotifier().value(), QLatin1String(c.expected));
}

// Unsupported codes, the empty string and the wrongly cased "FR" leave the language as it was. The
// last row starts in English to show that "de" keeps the current language instead of falling back
// to French, which rows starting in French could not tell apart.
INSTANTIATE_TEST_SUITE_P(StoredLocale, LanguageLoad,
                         ::testing::Values(LoadCase{"fr", std::nullopt, "fr"},
                                           LoadCase{"fr", QStringLiteral("es"), "es"},
                                           LoadCase{"fr", QStringLiteral("en"), "en"},
                                           LoadCase{"fr", QStringLiteral("de"), "fr"},
                                           LoadCase{"fr", QStringLiteral(""), "fr"},
                                           LoadCase{"fr", QStringLiteral("FR"), "fr"},
                                           LoadCase{"en", QStringLiteral("de"), "en"}));

TEST_F(LanguageSetting, ChangeStoresAppliesAndPublishesOnce) {
    changeLanguage(store, QStringLiteral("es"));
    EXPECT_EQ(store.getString(QStringLiteral("app_locale")), QStringLiteral("es"));
    EXPECT_EQ(currentLanguage(), QStringLiteral("es"));
    // Comparing with a one-element list also fails on a second publication of the same code.
    EXPECT_EQ(published, QStringList{QStringLiteral("es")});
    EXPECT_EQ(translate(QStringLiteral("nav_home")), QStringLiteral("Inicio"));

    // The next start opens in the stored language.
    reset(QStringLiteral("fr"));
    loadLanguageSetting(store);
    EXPECT_EQ(currentLanguage(), QStringLiteral("es"));
}

TEST_F(LanguageSetting, UnsupportedChangeTouchesNothing) {
    // "EN" is refused although "en" is supported, so codes are matched by exact case. The empty
    // key list afterwards shows that the check happens before the store is written.
    for (const QString& code : {QStringLiteral("de"), QString(), QStringLiteral("EN")})
        changeLanguage(store, code);
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_EQ(currentLanguage(), QStringLiteral("fr"));
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(LanguageSetting, FailedWriteKeepsTheLanguage) {
    class FailingStore : public MemoryPreferenceStore {
    public:
        void setString(const QString&, const QString&) override { throw StoreError("disk full"); }
    } failing;
    // The write has to come before the language is applied and published: in the opposite order,
    // the exception would leave English active without having been saved.
    EXPECT_THROW(changeLanguage(failing, QStringLiteral("en")), StoreError);
    EXPECT_EQ(currentLanguage(), QStringLiteral("fr"));
    EXPECT_TRUE(published.isEmpty());
}

} // namespace
