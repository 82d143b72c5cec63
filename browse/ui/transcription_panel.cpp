/*
 * Compares the text in the field with a stored copy of the packet and shows the outcome as one row
 * per line plus one of two notices. A text change signalled by the field runs compare, which
 * throws the old rows away, builds new ones from the report and ends in refresh for the captions
 * and colours. An appearance change takes the same path. The typed text lives in the field alone,
 * which is why open, close, the lock handler and the destructor each clear it.
 */
#include "browse/ui/transcription_panel.h"

#include "browse/transcription_check.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Only a differing line has a column to report; the other three states pass the line number alone.
QString lineText(const TranscribedLine& line) {
    const QString number = QString::number(line.number);
    switch (line.state) {
    case LineState::Matches:
        return translate(QStringLiteral("transcript_line_ok"), {{QStringLiteral("line"), number}});
    case LineState::Differs:
        return translate(QStringLiteral("transcript_line_differs"),
                         {{QStringLiteral("line"), number},
                          {QStringLiteral("column"), QString::number(line.column)}});
    case LineState::Missing:
        return translate(QStringLiteral("transcript_line_missing"),
                         {{QStringLiteral("line"), number}});
    case LineState::Extra:
        return translate(QStringLiteral("transcript_line_extra"),
                         {{QStringLiteral("line"), number}});
    }
    // Reached only by a value outside the four states. With no default label in the switch, a
    // compiler that warns about unhandled enumerators can point here when a state is added.
    return {};
}
} // namespace

// lines_ has to exist before linesLayout_, which is installed on it, and the declaration order in
// the class gives that order. The labels and the button start with empty texts because the compare
// call below ends in refresh, which fills them in.
TranscriptionPanel::TranscriptionPanel(const SeedPacket& packet, QWidget* parent)
    : QWidget(parent)
    , packet_(packet)
    , title_(makeLabel(QString(), textFont(14, QFont::Bold), this))
    , intro_(makeLabel(QString(), textFont(12), this))
    , field_(new TextField(TextField::Lines::Many, this))
    , allMatch_(new NoticeBox(icons::checkCircle, Tone::Success, this))
    , toFix_(new NoticeBox(icons::warning, Tone::Warning, this))
    , lines_(new QWidget(this))
    , linesLayout_(new QVBoxLayout(lines_))
    , closeButton_(makeButton(QString(), ButtonRole::Outline, this)) {
    setObjectName(QStringLiteral("transcriptionPanel"));
    field_->setObjectName(QStringLiteral("transcriptionField"));
    field_->setVisibleLines(6);
    allMatch_->setObjectName(QStringLiteral("transcriptionAllMatch"));
    toFix_->setObjectName(QStringLiteral("transcriptionToFix"));
    closeButton_->setObjectName(QStringLiteral("transcriptionClose"));
    intro_->setWordWrap(true);
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    linesLayout_->setSpacing(4);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(title_);
    column->addWidget(intro_);
    column->addWidget(field_);
    column->addWidget(allMatch_);
    column->addWidget(toFix_);
    column->addWidget(lines_);
    column->addWidget(closeButton_, 0, Qt::AlignRight);
    connect(field_, &TextField::textChanged, this, &TranscriptionPanel::compare);
    connect(closeButton_, &QPushButton::clicked, this, &TranscriptionPanel::close);
    // What the lock covers must not stay readable behind it (through the accessibility bus).
    connect(&lockedNotifier(), &ObservableBool::changed, this, [this](bool locked) {
        // Unlocking changes nothing here: the handler neither hides the panel nor brings text
        // back.
        if (locked)
            field_->clear();
    });
    // An explicit hide keeps the panel closed when the parent widget is shown later; open() brings
    // it up.
    hide();
    compare();
    // Rows get their colours when they are built, so refresh alone would leave them in the old
    // palette.
    onAppearanceChanged(this, [this] { compare(); });
}

// The body runs while the child widgets still exist; the QWidget destructor deletes them
// afterwards.
TranscriptionPanel::~TranscriptionPanel() {
    field_->clear();
}

// The focus goes to the inner text edit, where the typing happens, and is set after show because a
// hidden widget cannot take it at once.
void TranscriptionPanel::open() {
    field_->clear();
    show();
    field_->textEdit()->setFocus();
}

void TranscriptionPanel::close() {
    field_->clear();
    hide();
}

// Accepting the override makes Qt deliver Escape as an ordinary key press instead of firing a
// shortcut of the window; keyPressEvent then does the closing.
bool TranscriptionPanel::event(QEvent* event) {
    // Escape inside the panel closes the panel, not the screen around it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TranscriptionPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TranscriptionPanel::compare() {
    // takeAt hands the layout item to the caller, while the row widget remains a child of lines_,
    // so both are deleted here.
    while (QLayoutItem* item = linesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Blank text counts as nothing typed: no rows and neither notice. Trimming serves this test
    // only; the check below gets the text as it stands in the field.
    const bool typed = !field_->text().trimmed().isEmpty();
    const TranscriptionReport report = checkPacketTranscription(packet_, field_->text());
    if (typed)
        for (const TranscribedLine& line : report.lines)
            linesLayout_->addWidget(lineRow(lineText(line), line.state == LineState::Matches));
    allMatch_->setVisible(typed && report.allMatch());
    allMatch_->setText(translate(QStringLiteral("transcript_all_ok"),
                                 {{QStringLiteral("n"), QString::number(report.lines.size())}}));
    toFix_->setVisible(typed && !report.allMatch());
    toFix_->setText(translate(QStringLiteral("transcript_to_fix"),
                              {{QStringLiteral("n"), QString::number(report.faultCount())}}));
    refresh();
}

// The row is a child of lines_ and lives until the next compare. A matching line gets the success
// colour on its icon and muted text, a failing one the error colour and normal text.
QWidget* TranscriptionPanel::lineRow(const QString& text, bool matches) {
    const Palette& palette = activePalette();
    const QColor color = matches ? palette.success : palette.error;
    auto* row = new QWidget(lines_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = makeIconLabel(matches ? icons::check : icons::close, 16, row);
    setTextColor(icon, color);
    auto* label = makeLabel(text, textFont(12), row);
    setTextColor(label, matches ? palette.mutedText : palette.text);
    layout->addWidget(icon);
    layout->addWidget(label, 1);
    return row;
}

void TranscriptionPanel::refresh() {
    const Palette& palette = activePalette();
    title_->setText(translate(QStringLiteral("transcript_btn")));
    setTextColor(title_, palette.text);
    intro_->setText(translate(QStringLiteral("transcript_intro")));
    setTextColor(intro_, palette.mutedText);
    field_->setLabel(translate(QStringLiteral("transcript_label")));
    closeButton_->setText(translate(QStringLiteral("transcript_close")));
    // Copies the caption set just above, so it has to follow it.
    closeButton_->setAccessibleName(closeButton_->text());
}
