/*
 * Shows the fingerprint of a BIP39 phrase, computed on a worker, and drops results that a later
 * edit has overtaken. setPhrase() takes a new generation number and, unless the phrase is empty,
 * starts a task on private copies of the phrase and passphrase; both callbacks compare that number
 * before they act. The outcome goes to showAnswer() or fail(), which set the state that refresh()
 * turns into text. An edit of the passphrase field joins the same path by asking the phrase source
 * again.
 */
#include "workflows/ui/fingerprint_line.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/password_field.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"
#include "vault/wallet_fingerprint.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {
// The two secrets the worker reads, wiped when the task lets them go.
struct FingerprintRequest {
    QString phrase;
    QString passphrase;
    ~FingerprintRequest() {
        wipe(phrase);
        wipe(passphrase);
    }
};
} // namespace

FingerprintLine::FingerprintLine(PhraseSource phrase, QWidget* parent)
    : QWidget(parent)
    , phrase_(std::move(phrase))
    , line_(new NoticeBox(icons::fingerprint, Tone::Info, this))
    , note_(makeLabel(QString(), textFont(12), this)) {
    setObjectName(QStringLiteral("fingerprintLine"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    line_->setObjectName(QStringLiteral("walletFingerprint"));
    column->addWidget(line_);
    // Without a source passphrase_ stays null, so the other methods test the pointer before they
    // touch the field.
    if (phrase_) {
        passphrase_ = new PasswordField(this);
        passphrase_->setObjectName(QStringLiteral("bip39PassphraseField"));
        passphrase_->setSecret(true);
        connect(passphrase_, &TextField::textChanged, this, [this] {
            QString phrase = phrase_();
            // Wiping on return does not disturb the computation: setPhrase() has by then made the
            // worker a copy of its own.
            const WipeOnExit wipePhrase(phrase);
            setPhrase(phrase);
        });
        column->addWidget(passphrase_);
    }
    note_->setObjectName(QStringLiteral("fingerprintPassphraseNote"));
    note_->setWordWrap(true);
    column->addWidget(note_);
    hide();
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

// The owner's phrase source may be gone by now: emptying the field asks it nothing more.
FingerprintLine::~FingerprintLine() {
    if (!passphrase_)
        return;
    // Has to come before clear(): the textChanged it emits would run the handler above, which
    // calls phrase_() and starts a new computation.
    disconnect(passphrase_, nullptr, this, nullptr);
    passphrase_->clear();
}

void FingerprintLine::setPhrase(const QString& phrase) {
    // Raised for an empty phrase too, so that a result still on its way cannot bring the line
    // back. If two edits start tasks 1 and 2, generation_ is 2 when task 1 ends, and 1 != 2 drops
    // its result.
    const int generation = ++generation_;
    if (phrase.isEmpty()) {
        computing_ = false;
        showAnswer(std::nullopt);
        return;
    }
    computing_ = true;
    refresh();
    // Copies of its own, which it wipes in place: a buffer shared with a widget could be let go
    // by both threads at once, each leaving the other to wipe it.
    auto request = std::make_shared<FingerprintRequest>();
    request->phrase = unsharedCopy(phrase);
    if (passphrase_)
        request->passphrase = unsharedCopy(passphrase_->text());
    // The lambda holds the request through a shared pointer, so copies of the lambda share one
    // pair of strings, and the destructor wipes them when the last holder lets go.
    runScreenTask(
        this, [request] { return walletFingerprint(request->phrase, request->passphrase); },
        [this, generation](std::optional<QString> fingerprint) {
            if (generation == generation_)
                showAnswer(std::move(fingerprint));
        },
        [this, generation](const QString& message) {
            if (generation == generation_)
                fail(message);
        });
}

void FingerprintLine::showAnswer(std::optional<QString> fingerprint) {
    computing_ = false;
    failure_.clear();
    fingerprint_ = std::move(fingerprint);
    // No value hides the whole widget, with the passphrase field and the note, since they are its
    // children.
    setVisible(fingerprint_.has_value());
    refresh();
}

void FingerprintLine::fail(const QString& message) {
    computing_ = false;
    // Reset so that fingerprint() does not report the value of an earlier phrase beside an error.
    // Unlike a missing answer, a failure makes the line visible.
    fingerprint_.reset();
    failure_ = errorLine(message);
    setVisible(true);
    refresh();
}

// Builds the texts from the stored state and changes none of that state, so a change of appearance
// can run it in the middle of a computation.
void FingerprintLine::refresh() {
    if (!failure_.isEmpty())
        line_->setText(failure_);
    else
        line_->setText(
            translate(QStringLiteral("fingerprint_line"),
                      {{QStringLiteral("fingerprint"),
                        computing_ || !fingerprint_ ? QStringLiteral("…") : *fingerprint_}}));
    if (passphrase_) {
        passphrase_->setLabel(translate(QStringLiteral("fingerprint_passphrase_label")));
        passphrase_->setHint(translate(QStringLiteral("fingerprint_passphrase_hint")));
    }
    note_->setText(translate(passphrase_ ? QStringLiteral("fingerprint_passphrase_note")
                                         : QStringLiteral("fingerprint_reveal_note")));
    setTextColor(note_, activePalette().mutedText);
}
