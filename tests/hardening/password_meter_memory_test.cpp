#include "tests/hardening/secret_needles.h"
#include "tests/workflows/screen_harness.h"
#include "ui/text_field.h"
#include "workflows/ui/encrypt_screen.h"

namespace {
// Every key press rates the password (zxcvbn, the word check, the label and the seed as words):
// none of it may leave a copy of the password once the screen is left. The field shares the
// test's own strings, so what the scan finds is what the screen's code copied. (The seed is no
// needle here: the seed field's own checks still leave copies of it.)
TEST(PasswordMeterMemoryTest, NoCopyOfATypedPasswordOutlivesTheScreen) {
    const QByteArray passwordUtf8 = uniqueSecret("Motdepasse");
    const QString password = QString::fromUtf8(passwordUtf8);
    {
        ScreenHarness app;
        app.open<EncryptScreen>(EncryptOptions{1000, systemUtcNow});
        app.find<TextField>(QStringLiteral("seedField"))
            ->setText(QStringLiteral("abandon ability able about above absent absorb"));
        app.find<TextField>(QStringLiteral("labelField"))->setText(QStringLiteral("Cold wallet"));
        auto* field = app.find<TextField>(QStringLiteral("passwordField"));
        for (qsizetype typed = 1; typed <= password.size(); ++typed)
            field->setText(password.left(typed));
        app.window.grab(); // the meter has been laid out and painted
        app.click(QStringLiteral("topBarBack"));
        app.settle();
        ASSERT_FALSE(app.screen);
    }
    expectNoCopies(
        {{"UTF-16 password", utf16(password)}, {"UTF-8 password", passwordUtf8}},
        {AddressRange::of(passwordUtf8.constData(), passwordUtf8.size()), heldBy(password)});
}
} // namespace
