/*
 * Checks that the sheet's regular and bold faces load from the compiled-in resources, and that
 * SheetFontCache gives a result only when both are usable. The cache tests point it at files in a
 * temporary folder, which can be added, removed or filled with junk between calls.
 */
#include "browse/sheet_fonts.h"

#include "sheet_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SheetFontsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because Qt's font database needs a
    // QGuiApplication.
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

TEST_F(SheetFontsTest, CompiledInFacesAreJetBrainsMono) {
    const std::optional<SheetFonts> fonts = sheetFonts();
    ASSERT_TRUE(fonts.has_value());
    EXPECT_EQ(fonts->regularFamily, QStringLiteral("JetBrains Mono"));
    EXPECT_EQ(fonts->boldFamily, QStringLiteral("JetBrains Mono"));
}

// Nothing is kept while a face is missing; once both load, the files are never read again.
TEST_F(SheetFontsTest, RetriesUntilBothFacesLoadThenKeepsThem) {
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("regular.ttf"));
    const QString bold = dir.filePath(QStringLiteral("bold.ttf"));
    SheetFontCache cache(regular, bold);
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/assets/fonts/JetBrainsMono-Regular.ttf"), regular));

    EXPECT_FALSE(cache.fonts().has_value());

    ASSERT_TRUE(QFile::copy(QStringLiteral(":/assets/fonts/JetBrainsMono-Bold.ttf"), bold));
    ASSERT_TRUE(cache.fonts().has_value());

    // With the files gone, a value can only come from what the cache kept.
    ASSERT_TRUE(QFile::remove(regular));
    ASSERT_TRUE(QFile::remove(bold));
    EXPECT_TRUE(cache.fonts().has_value());
}

TEST_F(SheetFontsTest, UnreadableFaceIsNotLoaded) {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.ttf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a font");
    file.close();
    // The regular face is a good one, so the missing result is down to the broken bold file alone.
    SheetFontCache cache(QStringLiteral(":/assets/fonts/JetBrainsMono-Regular.ttf"), broken);
    EXPECT_FALSE(cache.fonts().has_value());
}

} // namespace
