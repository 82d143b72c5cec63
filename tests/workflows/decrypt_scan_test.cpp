// The decrypt screen reading a packet from a photo, a scan or a PDF sheet: picked or dropped,
// decoded on a worker, and loaded as a pasted packet is.
#include "workflows/ui/decrypt_screen.h"

#include "tests/fakes/fake_file_drop.h"
#include "tests/fakes/fake_file_picker.h"
#include "tests/sheet_photos/hostile_files.h"
#include "tests/support/qr_sheet_images.h"
#include "tests/support/screen_task_gate.h"
#include "tests/workflows/screen_harness.h"
#include "ui/notice_box.h"
#include "ui/option_list.h"
#include "ui/password_field.h"
#include "ui/secret_text_view.h"
#include "ui/text_field.h"
#include "vault/packet_cipher.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/wait.h>

namespace {
const QString mnemonic = QStringLiteral(
    "abandon ability able about above absent absorb abstract absurd abuse access accident");
const QString password = QStringLiteral("right password");

// The low iteration count keeps key derivation short, as the fixture seals two packets for each
// test. Both hold the same mnemonic under the same password and differ by label, so tests tell
// them apart by that.
SeedPacket quickPacket(const QString& label) {
    EncryptOptions quick;
    quick.iterations = 1000;
    return encryptSeedNow(mnemonic, password, label, quick);
}

// Opens the decrypt screen with a fake picker and a fake drop target in the service registry. The
// fixture keeps its own shared pointers to both fakes, so a test can set the next answer or send a
// drop after the screen is open.
class DecryptScanTest : public ::testing::Test {
protected:
    ScreenHarness app;
    std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakeFileDrop> drop = std::make_shared<FakeFileDrop>();
    QTemporaryDir folder;
    SeedPacket ledger = quickPacket(QStringLiteral("Ledger"));
    SeedPacket trezor = quickPacket(QStringLiteral("Trezor"));
    DecryptScreen* screen = nullptr;

    void SetUp() override {
        // The fakes are registered before the screen opens, so they are in place whenever it asks
        // for them.
        services().add<FilePicker>(picker);
        services().add<FileDropTarget>(drop);
        screen = app.open<DecryptScreen>(std::nullopt);
        app.settle();
    }

    // The QFile closes when the function returns, which writes out its buffer, so the caller gets
    // the path of a complete file. A name used twice in one test overwrites the earlier file.
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // Puts the JSON text of each packet on one page as a QR code. The file name is fixed, so a
    // second sheet in the same test replaces the first.
    QString sheetOf(const QList<SeedPacket>& packets) {
        QStringList texts;
        for (const SeedPacket& packet : packets)
            texts << packetJsonText(packet);
        return file("sheet.png", qrPagePng(texts));
    }
    // The answer has to be set before the click that asks for it. Settling afterwards lets callers
    // check the screen at once.
    void pick(const QString& path) {
        picker->nextAnswer = path;
        app.click(QStringLiteral("scanFileButton"));
        app.settle();
    }
    QString pasted() const { return app.find<TextField>(QStringLiteral("pasteField"))->text(); }
    QString shownLabel() const { return app.find<QLabel>(QStringLiteral("packetLabel"))->text(); }
    // A hidden box counts as an empty text whatever it still holds, so one comparison covers both
    // its visibility and its words.
    QString notice(const char* name) const {
        auto* box = app.find<NoticeBox>(QString::fromLatin1(name));
        return box->isVisible() ? box->text() : QString();
    }
    OptionList* choices() const { return app.find<OptionList>(QStringLiteral("scanChoices")); }
    // Searching by label keeps the tests free of the order in the list. Without a match the result
    // is null, and callers use it unchecked, so the choices must be on show first.
    QPushButton* choiceNamed(const QString& label) const {
        for (int i = 0; i < choices()->count(); ++i)
            if (choices()->option(i)->accessibleName() == label)
                return choices()->option(i);
        return nullptr;
    }
};

TEST_F(DecryptScanTest, ThePickerAsksForPhotosScansAndPdfSheets) {
    // An empty answer stands for a picker closed without a choice.
    picker->nextAnswer.reset();
    app.click(QStringLiteral("scanFileButton"));
    ASSERT_EQ(picker->filters.size(), 1);
    const QString photos = picker->filters.front().front();
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.webp", "*.tiff", "*.pdf"})
        EXPECT_TRUE(photos.contains(QLatin1String(pattern))) << pattern;
    EXPECT_EQ(picker->titles, QStringList{QStringLiteral("Open a photo or scan")});
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("scanBusy"))->isVisible())
        << "a cancelled picker reads nothing";
}

// Picked or dropped, the packet of the photo lands in the paste field and loads from there, so
// that closing it gives the text back as it does for a pasted one.
TEST_F(DecryptScanTest, APhotoPickedOrDroppedFillsTheScreenAsAPastedPacket) {
    const QString sheet = sheetOf({ledger});
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"picked", [&] { pick(sheet); }},
        {"dropped",
         [&] {
             // The second file is a page without any code; dropping it along with the sheet must
             // not keep the packet from loading.
             drop->drop({sheet, file("other.png", qrPagePng({}))});
             app.settle();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        way.open();
        EXPECT_EQ(pasted(), packetJsonText(ledger));
        EXPECT_FALSE(app.shows(QStringLiteral("pasteSection")));
        EXPECT_EQ(shownLabel(), QStringLiteral("Ledger"));
        EXPECT_TRUE(app.shows(QStringLiteral("closePastedPacket")));
        app.click(QStringLiteral("closePastedPacket"));
        ASSERT_TRUE(app.shows(QStringLiteral("pasteSection")));
        // Closing the packet leaves its text in the field. Without emptying it, the dropped round
        // would find the text of the picked round and prove nothing.
        app.find<TextField>(QStringLiteral("pasteField"))->setText(QString());
    }

    // Decrypting the picked packet shows that it came through the image whole, not just its label.
    pick(sheet);
    app.find<PasswordField>(QStringLiteral("decryptPassword"))->setText(password);
    app.click(QStringLiteral("decryptButton"));
    ASSERT_TRUE(app.waitFor([&] { return !screen->isBusy(); }));
    EXPECT_EQ(app.find<SecretTextView>(QStringLiteral("revealedMnemonic"))->secret(), mnemonic);
}

TEST_F(DecryptScanTest, APhotoWithoutAPacketSaysWhatHelpsAndATextLoadedAfterClearsIt) {
    // The page is a valid image with no QR code on it, so this is a notice and not a read error.
    pick(file("blank.png", qrPagePng({})));
    EXPECT_EQ(notice("scanNothingFound"), translate(QStringLiteral("scan_nothing_found")));
    EXPECT_TRUE(app.shows(QStringLiteral("pasteSection")));
    EXPECT_TRUE(pasted().isEmpty());

    app.find<TextField>(QStringLiteral("pasteField"))->setText(packetJsonText(trezor));
    app.click(QStringLiteral("loadButton"));
    app.settle();
    EXPECT_EQ(shownLabel(), QStringLiteral("Trezor"));
    app.click(QStringLiteral("closePastedPacket"));
    // The notice is checked once the packet is closed, because Qt also reports a widget as not
    // visible while a parent is hidden. With the paste section back, an empty result is not owed
    // to that section being hidden.
    EXPECT_EQ(notice("scanNothingFound"), QString());
}

TEST_F(DecryptScanTest, ADamagedFileShowsItsErrorAndTheButtonWorksAgain) {
    pick(file("cut.png", truncatedQrPng(packetJsonText(ledger))));
    const QString error = notice("scanError");
    // errorLine with an empty text gives the fixed part of the message. The line has to begin with
    // it and be longer, so the reason for the failure must follow.
    EXPECT_TRUE(error.startsWith(errorLine(QString()))) << error.toStdString();
    EXPECT_GT(error.size(), errorLine(QString()).size()) << "the error says what went wrong";
    EXPECT_TRUE(app.find(QStringLiteral("scanFileButton"))->isEnabled());
    EXPECT_TRUE(pasted().isEmpty());
}

// Two seeds of one person on one page: each is listed by its label, and the one chosen loads;
// closing it offers the list again for the other.
TEST_F(DecryptScanTest, SeveralPacketsInOneFileArePickedByLabel) {
    pick(sheetOf({ledger, trezor}));
    ASSERT_TRUE(app.shows(QStringLiteral("scanChoice")));
    ASSERT_EQ(choices()->count(), 2);
    // The description is the date, the first ten characters of createdUtc, and the first eight
    // characters of the id.
    EXPECT_EQ(choiceNamed(QStringLiteral("Ledger"))->accessibleDescription(),
              ledger.createdUtc.left(10) + QStringLiteral("  ·  ") + ledger.id.left(8));
    // With two packets found, none is loaded until the user picks one.
    EXPECT_FALSE(app.shows(QStringLiteral("packetSummaryCard")));

    // One packet is chosen by key and the other by mouse, so both ways of using the list are
    // covered.
    QTest::keyClick(choiceNamed(QStringLiteral("Trezor")), Qt::Key_Space);
    app.settle();
    EXPECT_EQ(shownLabel(), QStringLiteral("Trezor"));
    EXPECT_EQ(pasted(), packetJsonText(trezor));

    app.click(QStringLiteral("closePastedPacket"));
    QTest::mouseClick(choiceNamed(QStringLiteral("Ledger")), Qt::LeftButton);
    app.settle();
    EXPECT_EQ(shownLabel(), QStringLiteral("Ledger"));
}

// The file is read on a worker: the spinner turns, the button waits, and a packet the user loads
// meanwhile is not replaced by the photo's.
TEST_F(DecryptScanTest, WhileAFileIsReadTheSpinnerShowsAndAPacketLoadedMeanwhileStays) {
    const QString sheet = sheetOf({ledger});
    // The gate holds the reading back until release, so the checks below see the busy state
    // without racing the worker.
    ScreenTaskGate gate;
    drop->drop({sheet});
    EXPECT_TRUE(app.shows(QStringLiteral("scanBusy")));
    EXPECT_FALSE(app.find(QStringLiteral("scanFileButton"))->isEnabled());
    drop->drop({sheet}); // a second drop while reading starts nothing

    app.find<TextField>(QStringLiteral("pasteField"))->setText(packetJsonText(trezor));
    app.click(QStringLiteral("loadButton"));
    // The answer for the photo arrives when the typed packet is already loaded, which is the order
    // under test.
    gate.release();
    app.settle();
    EXPECT_EQ(shownLabel(), QStringLiteral("Trezor"));
    EXPECT_EQ(pasted(), packetJsonText(trezor));
    // The packet is closed first, so that the scan controls are back on show when their state is
    // checked.
    app.click(QStringLiteral("closePastedPacket"));
    EXPECT_FALSE(app.shows(QStringLiteral("scanBusy")));
    EXPECT_TRUE(app.find(QStringLiteral("scanFileButton"))->isEnabled());
}

TEST_F(DecryptScanTest, AnAnswerThatComesAfterTheScreenIsGoneIsDropped) {
    ScreenTaskGate gate;
    drop->drop({sheetOf({ledger, trezor})});
    ASSERT_TRUE(app.shows(QStringLiteral("scanBusy")));
    delete screen;
    gate.release();
    app.settle(); // a late answer applied to the deleted screen would be a use after free
    EXPECT_EQ(app.find(QStringLiteral("decryptScreen")), nullptr);
}
// A PDF of nested forms keeps the decoder busy far past its wall-clock limit: only Cancel ends
// it before that limit would show "took too long".
TEST_F(DecryptScanTest, CancelEndsTheReadingAndLeavesNoErrorBehind) {
    drop->drop({file("forms.pdf", pdfOfNestedForms(9, 10))});
    ASSERT_TRUE(app.shows(QStringLiteral("scanBusy")));
    app.click(QStringLiteral("scanCancel"));
    app.settle();
    EXPECT_FALSE(app.shows(QStringLiteral("scanBusy")));
    EXPECT_EQ(notice("scanError"), QString());
    EXPECT_TRUE(app.find(QStringLiteral("scanFileButton"))->isEnabled());
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the decoder process is gone and reaped";
    EXPECT_EQ(errno, ECHILD);

    pick(sheetOf({ledger})); // and the next file reads as usual
    EXPECT_EQ(shownLabel(), QStringLiteral("Ledger"));
}
} // namespace
