// Photos, scans and prints of a real backup sheet read back to the packet file, byte for byte.
#include "scan/packets_in_image.h"
#include "tests/scan/decoder_under_test.h"
#include "tests/sheet_photos/sheet_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The folder and the prints are static, made once for the suite, and the tests only read them.
class SheetPhotosTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder must exist before the prints, which are made with its path.
        folder_ = std::make_unique<QTemporaryDir>();
        prints_ = std::make_unique<SheetPrints>(makeSheetPrints(folder_->path()));
    }
    static void TearDownTestSuite() {
        // Torn down in the reverse order, as resetting the folder deletes it from the disk.
        prints_.reset();
        folder_.reset();
    }

    static void expectEachGivesThePacketFile(const QList<SheetPhoto>& photos) {
        // An empty list would pass without a single check, so it counts as a failure.
        ASSERT_FALSE(photos.isEmpty());
        for (const SheetPhoto& photo : photos) {
            SCOPED_TRACE(photo.name.toStdString());
            QList<FoundPacket> found;
            EXPECT_NO_THROW(found = findPacketsInImage(photo.bytes, buildTreeDecoder()).packets);
            // Guards found[0] below. A failure leaves this helper, so the photos after it are not
            // tried.
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0].text.toUtf8(), prints_->packetFile);
        }
    }

    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline std::unique_ptr<SheetPrints> prints_;
};

TEST_F(SheetPhotosTest, EveryPhotoAndScanOfThePdfSheetGivesThePacketFile) {
    expectEachGivesThePacketFile(pdfSheetPhotos(prints_->pdfSheet));
}

TEST_F(SheetPhotosTest, EveryPhotoAndScanOfThePrintedHtmlSheetGivesThePacketFile) {
    // An empty sheet means that it could not be printed; the test is then skipped with the reason.
    if (prints_->printedHtmlSheet.isEmpty())
        GTEST_SKIP() << "the printed HTML sheet cases need Chromium: "
                     << prints_->chromiumMissing.toStdString();
    expectEachGivesThePacketFile(printedHtmlSheetPhotos(prints_->printedHtmlSheet));
}

} // namespace
