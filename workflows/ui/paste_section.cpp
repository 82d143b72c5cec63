/*
 * Gathers a packet's text from typing, the clipboard or an image file and hands it on through
 * loadRequested(), without parsing the text itself. A file's path comes from the picker or a drop,
 * goes through scanFile() to a background task, and returns to applyScan() or failScan(). The
 * member scan_ records where that stands, and refresh() turns it, together with parseFailed_,
 * scanError_ and choices_, into texts, colours and visibility. Methods therefore change the state
 * first and call refresh() afterwards. The verdict on the text comes back from outside through
 * setParseFailed().
 */
#include "workflows/ui/paste_section.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "platform/clipboard.h"
#include "platform/file_drop.h"
#include "platform/pickers.h"
#include "platform/service_registry.h"
#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/file_filters.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/option_list.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int pasteButtonSize = 32;
constexpr int actionHeight = 44;

QFrame* dividerLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The colour is written into the style sheet as a fixed value, so the same lambda runs once
    // now and again on each appearance change.
    const auto paint = [line] {
        line->setStyleSheet(
            QStringLiteral("background: %1;").arg(cssColor(activePalette().border)));
    };
    paint();
    onAppearanceChanged(line, paint);
    return line;
}

// The date it was made and the start of its Id: what tells apart two seeds of one label.
QString choiceDetail(const SeedPacket& packet) {
    // left() returns the whole string when it is shorter than asked, so a short or empty field
    // gives a shorter detail, not an error.
    return packet.createdUtc.left(10) + QStringLiteral("  ·  ") + packet.id.left(8);
}
} // namespace

PasteSection::PasteSection(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pasteSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addLayout(buildHeading());

    paste_ = new TextField(TextField::Lines::Many, this);
    paste_->setObjectName(QStringLiteral("pasteField"));
    paste_->setVisibleLines(5);
    column->addWidget(paste_);
    // Inside the field, at its top right: fills the field from the clipboard, loads nothing.
    pasteButton_ = new QToolButton(paste_->textEdit());
    pasteButton_->setObjectName(QStringLiteral("pasteButton"));
    pasteButton_->setFont(iconFont(18));
    pasteButton_->setText(icons::text(icons::contentPaste));
    pasteButton_->setCursor(Qt::PointingHandCursor);
    pasteButton_->setFocusPolicy(Qt::StrongFocus);
    pasteButton_->setFixedSize(pasteButtonSize, pasteButtonSize);
    pressOnEnter(pasteButton_);
    connect(pasteButton_, &QToolButton::clicked, this, &PasteSection::pasteFromClipboard);
    // The button is a plain child of the editor and in no layout, so eventFilter() has to place it
    // whenever the editor is resized.
    paste_->textEdit()->installEventFilter(this);

    parseError_ = new NoticeBox(icons::error, Tone::Error, this);
    parseError_->setObjectName(QStringLiteral("parseError"));
    column->addWidget(parseError_);
    column->addLayout(buildActions());
    column->addWidget(buildScanStatus());

    auto* divider = new QHBoxLayout;
    divider->setSpacing(12);
    // Both lines have stretch 1 and the label has none, so the label keeps its own width and stays
    // in the middle.
    divider->addWidget(dividerLine(this), 1);
    orSeeds_ = makeLabel(QString(), textFont(12), this);
    divider->addWidget(orSeeds_);
    divider->addWidget(dividerLine(this), 1);
    column->addLayout(divider);

    watchDrops();
    // Must come after all the builders: refresh() uses every label, button and notice without a
    // null check, and it supplies the texts that were created empty.
    refresh();
    onAppearanceChanged(this, [this] {
        showChoices(); // an untitled seed's name is a text of the language
        refresh();
    });
}

PasteSection::~PasteSection() {
    // Null until the first scanFile(). Afterwards it may belong to a reading that has already
    // ended, and it is cancelled all the same.
    if (scanCancellation_)
        scanCancellation_->cancel();
    // The field is a child widget, which Qt deletes only after this body has run, so it can still
    // be used here.
    paste_->clear();
}

// The returned layout has no parent yet; addLayout() in the constructor takes it over. The widgets
// in it are already children of the section.
QLayout* PasteSection::buildHeading() {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(new IconBox(icons::qrCodeScanner, Tone::Info, 44, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = makeLabel(QString(), textFont(16, QFont::Bold), this);
    subtitle_ = makeLabel(QString(), textFont(12), this);
    subtitle_->setWordWrap(true);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    heading->addLayout(titles, 1);
    return heading;
}

QLayout* PasteSection::buildActions() {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    scanButton_ = makeButton(QString(), ButtonRole::Outline, this);
    scanButton_->setObjectName(QStringLiteral("scanFileButton"));
    scanButton_->setMinimumHeight(actionHeight);
    connect(scanButton_, &QPushButton::clicked, this, &PasteSection::openImageFile);
    row->addWidget(scanButton_);
    loadButton_ = makeButton(QString(), ButtonRole::Accent, this);
    loadButton_->setObjectName(QStringLiteral("loadButton"));
    loadButton_->setLayoutDirection(Qt::RightToLeft); // the arrow after the text
    loadButton_->setMinimumHeight(actionHeight);
    connect(loadButton_, &QPushButton::clicked, this, &PasteSection::requestLoad);
    row->addWidget(loadButton_, 1);
    return row;
}

// Under the buttons, what the reading of a file came to: the spinner while it runs, then why
// nothing was found, the error, or the seeds to choose from.
QWidget* PasteSection::buildScanStatus() {
    // The four widgets stacked here are shown by scan_: one at a time, and none while it is idle.
    // All are created once and only hidden, so refresh() can set their texts in any state.
    auto* status = new QWidget(this);
    auto* column = new QVBoxLayout(status);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    scanBusy_ = new QWidget(status);
    scanBusy_->setObjectName(QStringLiteral("scanBusy"));
    auto* busyRow = new QHBoxLayout(scanBusy_);
    busyRow->setContentsMargins(0, 0, 0, 0);
    busyRow->setSpacing(10);
    busyRow->addWidget(new BusySpinner(18, scanBusy_));
    scanBusyText_ = makeLabel(QString(), textFont(13), scanBusy_);
    busyRow->addWidget(scanBusyText_, 1);
    scanCancel_ = makeButton(QString(), ButtonRole::Outline, scanBusy_);
    scanCancel_->setObjectName(QStringLiteral("scanCancel"));
    connect(scanCancel_, &QPushButton::clicked, this, &PasteSection::cancelScan);
    busyRow->addWidget(scanCancel_);
    column->addWidget(scanBusy_);

    nothingFound_ = new NoticeBox(icons::lightbulb, Tone::Warning, status);
    nothingFound_->setObjectName(QStringLiteral("scanNothingFound"));
    column->addWidget(nothingFound_);
    scanFailed_ = new NoticeBox(icons::error, Tone::Error, status);
    scanFailed_->setObjectName(QStringLiteral("scanError"));
    column->addWidget(scanFailed_);

    choicePanel_ = new QWidget(status);
    choicePanel_->setObjectName(QStringLiteral("scanChoice"));
    auto* choices = new QVBoxLayout(choicePanel_);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(8);
    choiceTitle_ = makeLabel(QString(), textFont(13, QFont::Bold), choicePanel_);
    choiceTitle_->setWordWrap(true);
    choices->addWidget(choiceTitle_);
    choiceList_ = new OptionList(choicePanel_);
    choiceList_->setObjectName(QStringLiteral("scanChoices"));
    // value() returns a copy, and a default packet for an index out of range. The copy lives until
    // fill() returns, so its text stays valid even if a slot of loadRequested() leads to choices_
    // being cleared.
    connect(choiceList_, &OptionList::chosen, this,
            [this](int index) { fill(choices_.value(index).text); });
    choices->addWidget(choiceList_);
    column->addWidget(choicePanel_);
    return status;
}

// Files dropped on the field are read as the picked one is; the field's own drops (text) stay
// with it.
void PasteSection::watchDrops() {
    // find() may give null, in which case the section works without drops, while the clipboard and
    // the picker are fetched with get() and used unchecked.
    if (auto* drops = services().find<FileDropTarget>())
        drops->watch(paste_->textEdit()->viewport(), [this](const QStringList& paths) {
            // Only the first of several dropped files is read; the others are ignored.
            if (!paths.isEmpty())
                scanFile(paths.first());
        });
}

QString PasteSection::text() const {
    return paste_->text();
}

void PasteSection::setParseFailed(bool failed) {
    // Kept as a flag, not as a finished message, so that refresh() can translate the error again
    // after a change of language.
    parseFailed_ = failed;
    refresh();
}

bool PasteSection::eventFilter(QObject* watched, QEvent* event) {
    // Left of the room the vertical scroll bar takes once the packet text is long.
    QPlainTextEdit* editor = paste_->textEdit();
    // With an editor 400 wide and a scroll bar hint of 14, x is 400 - 32 - 8 - 14 = 346: the
    // button ends at 378, 8 pixels before the scroll bar's strip. The event is not consumed, so
    // the editor still handles its own resize.
    if (watched == editor && event->type() == QEvent::Resize)
        pasteButton_->move(editor->width() - pasteButtonSize - 8 -
                               editor->verticalScrollBar()->sizeHint().width(),
                           6);
    return QWidget::eventFilter(watched, event);
}

void PasteSection::pasteFromClipboard() {
    // An empty clipboard leaves the field as it is instead of clearing it. The local string may
    // hold a packet's text, so it is wiped before it goes out of scope.
    QString text = services().get<Clipboard>().readText();
    if (!text.isEmpty())
        paste_->setText(text);
    wipe(text);
}

void PasteSection::requestLoad() {
    // Choosing is left alone, so the list of seeds stays open and another can be picked after this
    // load. Reading is left alone too, since the file's answer is still to come.
    if (scan_ == Scan::nothingFound || scan_ == Scan::failed)
        scan_ = Scan::idle; // the text loaded now is no longer that file's
    // Runs before the signal, so an outdated notice is gone by the time a slot reacts to the text.
    refresh();
    Q_EMIT loadRequested(paste_->text());
}

// Used for text that came from a file. It emits directly and does not pass through requestLoad(),
// so scan_ stays as it is and a list of choices remains visible after a pick.
void PasteSection::fill(const QString& text) {
    paste_->setText(text);
    Q_EMIT loadRequested(text);
}

void PasteSection::openImageFile() {
    // Avoids opening the picker for a file that would be ignored. scanFile() checks again because
    // drops and outside callers reach it without passing here.
    if (isScanning())
        return;
    const std::optional<QString> chosen =
        services().get<FilePicker>().pickFile(translate(QStringLiteral("scan_pick_title")),
                                              QString(), {scanFileFilter(), allFilesFilter()});
    if (chosen)
        scanFile(*chosen);
}

void PasteSection::scanFile(const QString& path) {
    if (isScanning())
        return;
    // The state changes before refresh(), which then shows the spinner and disables the scan
    // button. The old choices go first, so seeds of the previous file can no longer be picked.
    scan_ = Scan::reading;
    choices_.clear();
    showChoices();
    refresh();
    // Each reading gets a new object: a cancelled one stays with its own reading, and failScan()
    // would otherwise take a later real failure for a cancellation.
    scanCancellation_ = std::make_shared<ScanCancellation>();
    // The work lambda holds the path and the decoding by value and does not capture the section,
    // so it touches none of its members. Only the two result lambdas do.
    runScreenTask(
        this,
        [path, decoding = confinedDecoding(installedDecoder(), scanCancellation_)] {
            return findPacketsInFile(path, decoding).packets;
        },
        [this](QList<FoundPacket> found) { applyScan(std::move(found)); },
        [this](const QString& message) { failScan(message); });
}

// The number of packets decides: none gives the nothing-found notice, one goes straight into the
// field, and three, say, are moved to choices_ and listed for the user to pick from.
void PasteSection::applyScan(QList<FoundPacket> found) {
    if (found.size() > 1) {
        scan_ = Scan::choosing;
        choices_ = std::move(found);
        showChoices();
    } else {
        scan_ = found.isEmpty() ? Scan::nothingFound : Scan::idle;
    }
    // Ends the reading state on screen before fill() emits, so slots of loadRequested() meet a
    // section that is no longer scanning.
    refresh();
    // A packet opened some other way while the file was read is not replaced.
    if (found.size() == 1 && !isHidden())
        fill(found.front().text);
}

void PasteSection::failScan(const QString& message) {
    // A cancelled reading arrives here as a failure too. It is tested first so that the user's own
    // Cancel returns to idle without an error notice.
    if (scanCancellation_->cancelled()) {
        scan_ = Scan::idle;
        refresh();
        return;
    }
    scan_ = Scan::failed;
    scanError_ = errorLine(message);
    refresh();
}

// The decoder process ends at once; its answer, the cancellation, puts the section back.
void PasteSection::cancelScan() {
    // scan_ stays at reading until failScan() or applyScan() runs, so no second file can start in
    // between. The button is disabled against a second press, and refresh() enables it for the
    // next reading.
    scanCancellation_->cancel();
    scanCancel_->setEnabled(false);
}

void PasteSection::showChoices() {
    QList<OptionList::Option> options;
    // The options keep the order of choices_, because the index reported by the list is used to
    // look up the packet there.
    for (const FoundPacket& found : std::as_const(choices_))
        options.append({found.packet.label.isEmpty() ? translate(QStringLiteral("decrypt_untitled"))
                                                     : found.packet.label,
                        choiceDetail(found.packet)});
    choiceList_->setOptions(options);
}

// Only reads the state and writes the widgets, so it can be called at any time and repeatedly. The
// rows of the choice list are not its work; showChoices() builds them.
void PasteSection::refresh() {
    const Palette& palette = activePalette();
    title_->setText(translate(QStringLiteral("decrypt_paste_title")));
    setTextColor(title_, palette.text);
    subtitle_->setText(translate(QStringLiteral("decrypt_paste_sub")));
    setTextColor(subtitle_, palette.mutedText);
    paste_->setLabel(translate(QStringLiteral("decrypt_paste_label")));
    paste_->setHint(translate(QStringLiteral("decrypt_paste_hint")));
    pasteButton_->setAccessibleName(translate(QStringLiteral("decrypt_paste_action")));
    pasteButton_->setToolTip(pasteButton_->accessibleName());
    // %1 is the muted text colour, %2 the accent for hover and for the focus border, and %3 the
    // surface behind the glyph.
    pasteButton_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 8px; color: %1; "
                       "background: %3; } QToolButton:hover { color: %2; } "
                       "QToolButton:focus { border: 2px solid %2; }")
            .arg(cssColor(palette.mutedText), cssColor(palette.accent), cssColor(palette.surface)));
    parseError_->setVisible(parseFailed_);
    parseError_->setText(parseFailed_ ? translate(QStringLiteral("decrypt_parse_error"))
                                      : QString());

    scanButton_->setText(translate(QStringLiteral("scan_open_file")));
    scanButton_->setIcon(glyphIcon(icons::photoCamera, palette.text, 18));
    scanButton_->setEnabled(!isScanning());
    loadButton_->setText(translate(QStringLiteral("decrypt_paste_btn")));
    loadButton_->setIcon(glyphIcon(icons::arrowForward, fixedColors::onAccent, 18));

    // From here to the choice panel, visibility follows the single value of scan_. With choosing,
    // for example, the spinner and both notices are hidden and only the panel shows.
    scanBusy_->setVisible(isScanning());
    scanBusyText_->setText(translate(QStringLiteral("scan_reading")));
    scanCancel_->setText(translate(QStringLiteral("scan_cancel")));
    scanCancel_->setEnabled(isScanning());
    setTextColor(scanBusyText_, palette.mutedText);
    nothingFound_->setVisible(scan_ == Scan::nothingFound);
    nothingFound_->setText(translate(QStringLiteral("scan_nothing_found")));
    scanFailed_->setVisible(scan_ == Scan::failed);
    scanFailed_->setText(scanError_);
    choicePanel_->setVisible(scan_ == Scan::choosing);
    // With three packets found, n is "3". In other states the count may be 0, but the panel is
    // hidden then.
    choiceTitle_->setText(translate(QStringLiteral("scan_choose"),
                                    {{QStringLiteral("n"), QString::number(choices_.size())}}));
    setTextColor(choiceTitle_, palette.text);

    orSeeds_->setText(translate(QStringLiteral("decrypt_or_seeds")));
    setTextColor(orSeeds_, palette.mutedText);
}
