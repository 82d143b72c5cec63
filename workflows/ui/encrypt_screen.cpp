/*
 * Builds the form that turns a typed mnemonic into an encrypted packet and drives it from
 * keystroke to saved result. Seed edits restart a zero timer; when it fires, checkSeed() fills
 * report_, the shared state behind the warning boxes, typo hints, completions and fingerprint,
 * while password and label edits measure the strength again. Pressing the button runs
 * encryptAndSave(), which validates and may ask about a weak password, then seal(), which hands
 * the field texts to a worker; finish() or fail() then ends the busy state. All widgets must exist
 * before retranslate(), checkSeed() and onPasswordChanged() run, because these dereference them
 * unchecked.
 */
#include "workflows/ui/encrypt_screen.h"

#include "i18n/translate.h"
#include "lock/wipe.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/choice_chips.h"
#include "ui/floating_message.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/no_folder_dialog.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/password_field.h"
#include "ui/screen_task.h"
#include "ui/section_heading.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"
#include "vault/mnemonic.h"
#include "vault/mnemonic_check.h"
#include "vault/run_on_worker.h"
#include "workflows/local_words.h"
#include "workflows/passphrase.h"
#include "workflows/password_strength.h"
#include "workflows/ui/fingerprint_line.h"
#include "workflows/ui/passphrase_suggestion.h"
#include "workflows/ui/password_strength_meter.h"
#include "workflows/ui/step_indicator.h"
#include "workflows/ui/typo_hints.h"
#include "workflows/ui/weak_password_dialog.h"
#include "workflows/ui/word_counter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
constexpr int contentMaxWidth = 1100;
// Room to paste a page and read that it is not a mnemonic, without laying out a book on each key.
constexpr int seedFieldMaxLength = 2 * maxMnemonicCharacters;

// Without the word lists there are no checks and no suggestions; encrypting still works.
MnemonicReport checkedOrNothing(const QString& text) {
    // Only WordListError is swallowed. Any other exception passes on to checkSeed(), which does
    // not catch it.
    try {
        return checkMnemonic(text);
    } catch (const WordListError&) {
        return {};
    }
}

QStringList completionsOrNothing(const MnemonicReport& report, const QString& text, int cursor) {
    // The empty list makes refreshSuggestions() hide the chips, so missing word lists look the
    // same as a word without completions.
    try {
        return completionsFor(report, text, cursor);
    } catch (const WordListError&) {
        return {};
    }
}

// The position of the word the cursor ends or stands in (1 for the first), 0 when it follows
// whitespace: that word is still being typed, so completions help it, not typo hints.
int wordAtCursor(const QString& text, int cursor) {
    // The range test comes first so that at(cursor - 1) stays inside the text; a cursor at the
    // very end is still valid. In "ab cd", cursor 5 follows 'd' and the first five characters hold
    // two words, giving 2; cursor 3 follows the space and gives 0. A cursor in the middle of a
    // word counts the part before it as that word.
    if (cursor <= 0 || cursor > text.size() || text.at(cursor - 1).isSpace())
        return 0;
    return countWords(text.left(cursor));
}

QString validatePassword(const QString& text) {
    // The empty string is the sign for "accepted"; anything else is the message to show. The
    // length is counted in UTF-16 units, as QString does, so a character outside the basic plane
    // counts as two.
    if (text.isEmpty())
        return translate(QStringLiteral("val_required"));
    if (text.size() < minPasswordLength)
        return translate(QStringLiteral("val_min8"));
    return QString();
}

// The label may arrive with another parent: adding it to the layout moves it under the row. The
// glyph's colour is read from the palette at the time of the call, so it has to be applied again
// whenever the appearance changes.
QWidget* cardRow(char16_t icon, QLabel* text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QLabel* glyph = makeIconLabel(icon, 18, row);
    setTextColor(glyph, activePalette().accent);
    onAppearanceChanged(glyph, [glyph] { setTextColor(glyph, activePalette().accent); });
    layout->addWidget(glyph, 0, Qt::AlignTop);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

// Returns the title label still empty; retranslate() gives it its text, so the caller has to keep
// the pointer. The head layout has no owner until addLayout() hands it to the column.
QLabel* cardTitle(char16_t icon, QVBoxLayout* column, QWidget* card) {
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    QLabel* glyph = makeIconLabel(icon, 22, card);
    setTextColor(glyph, activePalette().accent);
    onAppearanceChanged(glyph, [glyph] { setTextColor(glyph, activePalette().accent); });
    head->addWidget(glyph);
    QLabel* title = makeLabel(QString(), textFont(15, QFont::Bold), card);
    head->addWidget(title, 1);
    column->addLayout(head);
    return title;
}
} // namespace

EncryptScreen::EncryptScreen(EncryptOptions options, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
    , topBar_(new TopBar(QString(), this)) {
    setObjectName(QStringLiteral("encryptScreen"));
    topBar_->setBackAction([this] { navigator().close(this); });

    auto* columns = layOutBarAndPage(this, topBar_);
    columns->setMaximumWidth(contentMaxWidth);
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    // The stretch factors share the width 3 to 2 as far as the minimum sizes allow: at the full
    // 1100 pixels, less the gap of 24, the form gets about 646 and the side panel about 430.
    row->addWidget(buildForm(), 3, Qt::AlignTop);
    row->addWidget(buildSidePanel(), 2, Qt::AlignTop);

    // The builders leave the translated labels empty, so this call gives them their first texts.
    // The two calls further down bring the boxes, chips and meter into the state that belongs to
    // empty fields.
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
    checkSeed();
    onPasswordChanged();
    // Read on the first keystroke, the ten word lists would stall it by tens of milliseconds.
    // Without them the field simply checks nothing, so a failure here needs no message.
    runScreenTask(
        this,
        [] {
            // The returned lists are dropped here; the calls matter only for having the lists
            // loaded before the first check needs them.
            for (const Bip39Language language : allBip39Languages)
                bip39List(language);
            loadLocalWords();
        },
        [] {}, [](const QString&) {});
}

EncryptScreen::~EncryptScreen() {
    // The request reaches the worker through the token that seal() passed along, and nothing here
    // waits for the worker. The token shares ownership of the stop state, so it stays valid after
    // stop_ is gone.
    stop_.request_stop();
    // The fields have to be emptied in this body. A change signal raised by clear() runs slots
    // that use other widgets and members, and the child widgets are deleted only later, in the
    // QWidget destructor, when the members are already gone.
    seed_->clear();
    password_->clear();
    confirm_->clear();
    suggestion_->wipe();
}

// Some slots connected here use widgets made further down: refreshSuggestions(), for one, needs
// typoHints_. No text may therefore be put into the fields until the whole form is built.
QWidget* EncryptScreen::buildForm() {
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    steps_ = new StepIndicator(form);
    column->addWidget(steps_);

    seedHeading_ = new SectionHeading(1, form);
    column->addWidget(seedHeading_);
    seed_ = new TextField(TextField::Lines::Many, form);
    seed_->setObjectName(QStringLiteral("seedField"));
    seed_->setSecret(true);
    seed_->setMaxLength(seedFieldMaxLength);
    // validateSeedField() gives nothing for an acceptable text, while the field expects an empty
    // string, hence the conversion.
    seed_->setValidator(
        [](const QString& text) { return validateSeedField(text).value_or(QString()); });
    // A zero timer, not a check per edit: the keys of a burst (a held key, a fast typist) are
    // all in before the words are checked once.
    seedCheck_ = new QTimer(this);
    seedCheck_->setSingleShot(true);
    connect(seedCheck_, &QTimer::timeout, this, &EncryptScreen::checkSeed);
    connect(seed_, &TextField::textChanged, this, &EncryptScreen::onSeedChanged);
    // Moving the cursor without editing also matters: the completions and the word left out of the
    // typo hints both depend on where it stands.
    connect(seed_->textEdit(), &QPlainTextEdit::cursorPositionChanged, this,
            &EncryptScreen::refreshSuggestions);
    column->addWidget(seed_);
    suggestionChips_ = new ChoiceChips(form);
    suggestionChips_->setObjectName(QStringLiteral("seedSuggestions"));
    connect(suggestionChips_, &ChoiceChips::chosen, this, &EncryptScreen::chooseSuggestion);
    column->addWidget(suggestionChips_);
    wordCounter_ = new WordCounter(form);
    column->addWidget(wordCounter_);
    invalidBox_ = new NoticeBox(icons::warning, Tone::Warning, form);
    invalidBox_->setObjectName(QStringLiteral("invalidWordsBox"));
    column->addWidget(invalidBox_);
    typoHints_ = new TypoHints(form);
    connect(typoHints_, &TypoHints::replaceWord, this, &EncryptScreen::replaceWord);
    column->addWidget(typoHints_);
    // A warning only: some phrases are sealed on purpose though they are not BIP39.
    checksumBox_ = new NoticeBox(icons::warning, Tone::Warning, form);
    checksumBox_->setObjectName(QStringLiteral("checksumWarning"));
    column->addWidget(checksumBox_);
    fingerprint_ = new FingerprintLine([this] { return seed_->text(); }, form);
    column->addWidget(fingerprint_);
    label_ = new TextField(TextField::Lines::One, form);
    label_->setObjectName(QStringLiteral("labelField"));
    column->addWidget(label_);

    passwordHeading_ = new SectionHeading(2, form);
    column->addWidget(passwordHeading_);
    password_ = new PasswordField(form);
    password_->setObjectName(QStringLiteral("passwordField"));
    password_->setSecret(true);
    password_->setValidator(validatePassword);
    connect(password_, &TextField::textChanged, this, &EncryptScreen::onPasswordChanged);
    // The label is one of the texts the password is measured against, so editing it can change the
    // strength although the password stays the same.
    connect(label_, &TextField::textChanged, this, &EncryptScreen::onPasswordChanged);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(10);
    passwordRow->addWidget(password_, 1);
    suggestButton_ = makeButton(QString(), ButtonRole::Outline, form);
    suggestButton_->setObjectName(QStringLiteral("suggestPassphraseButton"));
    connect(suggestButton_, &QPushButton::clicked, this, &EncryptScreen::suggestPassphrase);
    passwordRow->addWidget(suggestButton_, 0, Qt::AlignBottom);
    column->addLayout(passwordRow);
    suggestion_ = new PassphraseSuggestion(form);
    column->addWidget(suggestion_);
    strength_ = new PasswordStrengthMeter(form);
    column->addWidget(strength_);
    confirm_ = new PasswordField(form);
    confirm_->setObjectName(QStringLiteral("confirmField"));
    confirm_->setSecret(true);
    // Compares with the password as it is when the validator runs, so encryptAndSave() has to
    // validate this field again in case the password was edited afterwards. Two empty fields match
    // and give no message here; the password's own validator stops that case.
    confirm_->setValidator([this](const QString& text) {
        return text == password_->text() ? QString()
                                         : translate(QStringLiteral("val_pass_mismatch"));
    });
    connect(confirm_, &TextField::returnPressed, this, &EncryptScreen::encryptAndSave);
    column->addWidget(confirm_);

    warning_ = new NoticeBox(icons::warning, Tone::Warning, form);
    warning_->setObjectName(QStringLiteral("encryptWarning"));
    column->addWidget(warning_);
    encryptButton_ = makeButton(QString(), ButtonRole::Accent, form);
    encryptButton_->setObjectName(QStringLiteral("encryptButton"));
    encryptButton_->setIcon(glyphIcon(icons::lock, fixedColors::onAccent, 18));
    encryptButton_->setMinimumHeight(48);
    connect(encryptButton_, &QPushButton::clicked, this, &EncryptScreen::encryptAndSave);
    column->addWidget(encryptButton_);

    loadingRow_ = new QWidget(form);
    loadingRow_->setObjectName(QStringLiteral("encryptLoading"));
    auto* loading = new QHBoxLayout(loadingRow_);
    loading->setContentsMargins(0, 0, 0, 0);
    loading->addStretch();
    loading->addWidget(new BusySpinner(16, loadingRow_));
    loadingText_ = makeLabel(QString(), textFont(12), loadingRow_);
    loading->addWidget(loadingText_);
    loading->addStretch();
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    // setBusy() shows it.
    loadingRow_->hide();
    column->addWidget(loadingRow_);
    return form;
}

QWidget* EncryptScreen::buildSidePanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildSecurityCard());
    column->addWidget(buildTipsCard());
    return panel;
}

QWidget* EncryptScreen::buildSecurityCard() {
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("securityCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    securityTitle_ = cardTitle(icons::shield, column, card);
    // Technical names, the same in every language.
    const std::pair<char16_t, const char*> rows[] = {{icons::lock, "AES-256-GCM"},
                                                     {icons::key, "PBKDF2-SHA512"},
                                                     {icons::repeat, "600k iterations"}};
    // These rows are fixed text that retranslate() does not touch. The iteration count shown is
    // not read from options_, so a change of the derivation cost has to be made here too.
    for (const auto& [icon, text] : rows)
        column->addWidget(
            cardRow(icon, makeLabel(QString::fromLatin1(text), textFont(13), card), card));
    return card;
}

QWidget* EncryptScreen::buildTipsCard() {
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("tipsCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    tipsTitle_ = cardTitle(icons::lightbulb, column, card);
    for (int i = 0; i < 3; ++i) {
        QLabel* tip = makeLabel(QString(), textFont(13), card);
        tipLabels_.append(tip);
        column->addWidget(cardRow(icons::check, tip, card));
    }
    return card;
}

// Runs once during construction and again on each appearance change, so it must set every
// translated text and may not rely on earlier ones. It changes no field content and leaves report_
// alone.
void EncryptScreen::retranslate() {
    topBar_->setTitle(translate(QStringLiteral("encrypt_title")));
    seedHeading_->setTexts(translate(QStringLiteral("encrypt_section1_title")),
                           translate(QStringLiteral("encrypt_section1_sub")));
    seed_->setLabel(translate(QStringLiteral("encrypt_label_seed")));
    seed_->setHint(translate(QStringLiteral("encrypt_hint_seed")));
    label_->setLabel(translate(QStringLiteral("encrypt_label_label")));
    label_->setHint(translate(QStringLiteral("encrypt_hint_label")));
    passwordHeading_->setTexts(translate(QStringLiteral("encrypt_section2_title")),
                               translate(QStringLiteral("encrypt_section2_sub")));
    password_->setLabel(translate(QStringLiteral("encrypt_label_pass")));
    confirm_->setLabel(translate(QStringLiteral("encrypt_label_confirm")));
    suggestButton_->setText(translate(QStringLiteral("encrypt_suggest_btn")));
    const QString warning = translate(QStringLiteral("encrypt_warning"));
    warning_->setText(warning);
    warning_->setAccessibleName(
        translate(QStringLiteral("encrypt_warning_a11y"), {{QStringLiteral("text"), warning}}));
    encryptButton_->setText(translate(QStringLiteral("encrypt_btn")));
    loadingText_->setText(translate(QStringLiteral("encrypt_loading")));
    setTextColor(loadingText_, activePalette().mutedText);
    securityTitle_->setText(translate(QStringLiteral("encrypt_security_title")));
    tipsTitle_->setText(translate(QStringLiteral("encrypt_tips_title")));
    // One key for each label made in buildTipsCard(), in the same order. The loop below runs over
    // the labels, so a label added there without a key here would read past the end of this array.
    const char* const tips[] = {"encrypt_tip_bip39", "encrypt_tip_password", "encrypt_tip_seed"};
    for (int i = 0; i < tipLabels_.size(); ++i)
        tipLabels_[i]->setText(translate(QString::fromLatin1(tips[i])));
    // These messages depend on report_ and are rebuilt from it, so a change of language needs no
    // new check of the seed.
    showSeedCheckText();
}

void EncryptScreen::showSeedCheckText() {
    // A text that is too long gets the message with the limits in place of a list of words.
    // Otherwise the unknown words are joined: "abandn" and "zooo" appear as "abandn, zooo". The
    // text is set even while the box is hidden; checkSeed() decides on visibility.
    invalidBox_->setText(
        report_.tooLong
            ? translate(QStringLiteral("encrypt_not_mnemonic"),
                        {{QStringLiteral("words"), QString::number(maxMnemonicWords)},
                         {QStringLiteral("chars"), QString::number(maxMnemonicCharacters)}})
            : translate(QStringLiteral("val_bip39_invalid"),
                        {{QStringLiteral("words"), invalidWords().join(u", ")}}));
    checksumBox_->setText(translate(QStringLiteral("encrypt_checksum_mismatch")));
}

QStringList EncryptScreen::invalidWords() const {
    QStringList words;
    for (const UnknownWord& word : report_.unknownWords)
        words.append(word.word);
    return words;
}

int EncryptScreen::currentStep() const {
    return steps_->step();
}

// The step and the count follow each key; the words are checked once the edits waiting are in.
void EncryptScreen::onSeedChanged(const QString& text) {
    // Whitespace alone counts as no words, so clearing the seed takes the indicator back to step
    // 0.
    steps_->setStep(countWords(text) == 0 ? 0 : 1);
    wordCounter_->setSeedText(text);
    seedCheck_->start(0);
}

void EncryptScreen::checkSeed() {
    const QString text = seed_->text();
    // A blank field skips the checker and resets the report, so that warnings about an earlier
    // text disappear.
    report_ = countWords(text) == 0 ? MnemonicReport{} : checkedOrNothing(text);
    invalidBox_->setVisible(report_.tooLong || !report_.unknownWords.isEmpty());
    checksumBox_->setVisible(report_.checksum == ChecksumState::mismatch);
    // Stricter than the absence of warnings: the checksum box appears only on a mismatch, while
    // the fingerprint needs a checksum that is positively ok. Any other text passes an empty
    // phrase, so the line does not keep the earlier one.
    const bool sound =
        !report_.tooLong && report_.unknownWords.isEmpty() && report_.checksum == ChecksumState::ok;
    fingerprint_->setPhrase(sound ? text : QString());
    showSeedCheckText();
    // A cursor move may already have refreshed the suggestions with the new text but the old
    // report_; this call repeats it with both in step.
    refreshSuggestions();
    // The seed's words are known to whoever holds the sheet: the meter follows them too.
    if (!password_->text().isEmpty())
        strength_->setStrength(measuredPassword(text));
}

void EncryptScreen::onPasswordChanged() {
    // zxcvbn and the word check take well under a millisecond (the stall table's row), so the
    // meter follows each key press on this thread.
    QString seed = seed_->text(); // the editor's text copied: ours to wipe
    // Declared after the string it refers to, and so destroyed before it: the wipe happens while
    // the string still exists, on every way out of the function.
    const WipeOnExit wipeSeed(seed);
    strength_->setStrength(measuredPassword(seed));
    // A suggestion stays on view only while it equals the password. Changing a single character of
    // the password wipes it, so the view cannot show a passphrase that is no longer the one in
    // use.
    if (!suggestion_->isEmpty() && !suggestion_->shows(password_->text()))
        suggestion_->wipe();
    const bool seedTyped =
        std::any_of(seed.cbegin(), seed.cend(), [](QChar c) { return !c.isSpace(); });
    if (seedTyped && !password_->text().isEmpty())
        steps_->setStep(1);
}

PasswordStrength EncryptScreen::measuredPassword(const QString& seed) const {
    return measurePassword(password_->text(), {label_->text(), seed}, options_.iterations);
}

void EncryptScreen::suggestPassphrase() {
    QString passphrase;
    try {
        // If this throws, both password fields and any earlier suggestion are left as they were,
        // and the local string is still empty, so the early return has nothing to wipe.
        passphrase = generatePassphrase();
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
        return;
    }
    // The fields and the view each hold their own copy; ours is wiped here.
    suggestion_->show(unsharedCopy(passphrase));
    // Filling both fields makes the confirmation match without typing. The view was given an
    // unshared copy because QString copies share one buffer until written, and its text must not
    // hang on the buffer wiped below.
    password_->setText(passphrase);
    confirm_->setText(passphrase);
    wipe(passphrase);
}

void EncryptScreen::refreshSuggestions() {
    const QString text = seed_->text();
    const int cursor = seed_->textEdit()->textCursor().position();
    suggestions_ = completionsOrNothing(report_, text, cursor);
    suggestionChips_->setChoices(suggestions_);
    // A chip triggers an edit and is not a lasting choice, so none stays selected.
    suggestionChips_->setSelected(-1);
    suggestionChips_->setVisible(!suggestions_.isEmpty());
    // Works on a copy so that report_, and with it the box of invalid words, still includes the
    // word being typed.
    QList<UnknownWord> typos = report_.unknownWords;
    const int typing = wordAtCursor(text, cursor);
    // Positions start at 1, so a typing value of 0 removes nothing. With "abandon abou" and the
    // cursor at 12, typing is 2: if word 2 was reported as unknown, it gets no hint until the
    // cursor leaves it.
    typos.removeIf([typing](const UnknownWord& word) { return word.position == typing; });
    typoHints_->setUnknownWords(typos);
}

void EncryptScreen::replaceWord(int position, const QString& word) {
    applyEdit(replaceWordAt(seed_->text(), position, word));
}

void EncryptScreen::chooseSuggestion(int index) {
    // Keeps the lookup below inside the list, also for -1, the value this screen uses for "none
    // selected".
    if (index < 0 || index >= suggestions_.size())
        return;
    const int cursor = seed_->textEdit()->textCursor().position();
    applyEdit(applySuggestion(seed_->text(), cursor, suggestions_[index]));
}

// The cursor is placed after the text, because replacing the text moves it, and edited.cursor is a
// position in the new text. textCursor() returns a copy, so the move takes effect only through
// setTextCursor(). The focus goes back to the editor so that typing can continue after a click on
// a chip or hint. The last refresh covers the case where the cursor ends where it was and the
// editor reports no move.
void EncryptScreen::applyEdit(const EditedText& edited) {
    QPlainTextEdit* editor = seed_->textEdit();
    seed_->setText(edited.text);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(edited.cursor);
    editor->setTextCursor(cursor);
    editor->setFocus();
    refreshSuggestions();
}

// Only the button is disabled; the fields stay editable while the worker runs, which is why seal()
// gives it a request built beforehand.
void EncryptScreen::setBusy(bool busy) {
    busy_ = busy;
    encryptButton_->setEnabled(!busy);
    loadingRow_->setVisible(busy);
}

void EncryptScreen::encryptAndSave() {
    // Needed besides the disabled button, since Enter in the confirm field also leads here.
    if (busy_)
        return;
    // Every field shows its message, not only the first failing one.
    const bool seedValid = seed_->validate();
    const bool passwordValid = password_->validate();
    const bool confirmValid = confirm_->validate();
    if (!seedValid || !passwordValid || !confirmValid)
        return;
    // Measured again: the seed may have changed since the last key press in the password.
    QString seed = seed_->text();
    const WipeOnExit wipeSeed(seed);
    const PasswordStrength strength = measuredPassword(seed);
    // Relies on the levels being declared from weakest to strongest: Weak and everything below it
    // asks first.
    if (strength.level <= StrengthLevel::Weak) {
        // The callback carries no secret: seal() reads the fields itself, so the local copy of the
        // seed can be wiped when this function returns. Declining leaves the form as it is.
        askAboutWeakPassword(this, strength, [this](bool sealAnyway) {
            if (sealAnyway)
                seal();
        });
        return;
    }
    seal();
}

void EncryptScreen::seal() {
    // Checked again because the answer to the weak password dialog calls this directly, without
    // passing the check in encryptAndSave().
    if (busy_)
        return;
    setBusy(true);
    PreferenceStore& prefs = services().get<PreferenceStore>();
    const QStringList paths = storedSelectionPaths(prefs);
    // With no location selected, the busy state is taken back before the dialog, so the button
    // works again once folders have been chosen.
    if (paths.isEmpty()) {
        setBusy(false);
        showNoFolderDialog();
        return;
    }
    const EncryptRequest request(seed_->text(), password_->text(), label_->text());
    // The worker's function must not touch widgets or this screen, so it captures neither:
    // request, paths, options and the stop token are its own copies. Only prefs is held by
    // reference, so the service has to outlive the task. The two callbacks below do use the
    // screen.
    watchScreenTask(
        this, runOnWorker([request, paths, &prefs, options = options_, stop = stop_.get_token()] {
            const PacketStore store(prefs);
            return encryptAndSaveNow(request, store, paths, options, stop);
        }),
        [this](SavedPacket saved) { finish(saved); },
        [this](const QString& message) { fail(message); });
}

void EncryptScreen::showNoFolderDialog() {
    askToChooseFolders(this, translate(QStringLiteral("encrypt_no_dirs_title")),
                       translate(QStringLiteral("encrypt_no_dirs_msg")));
}

void EncryptScreen::finish(const SavedPacket& saved) {
    // Comes first so that after a failed save the button works again, with the fields still filled
    // for another try.
    setBusy(false);
    if (saved.outcome == SaveOutcome::Failed) {
        showFloatingMessage(this, MessageKind::Error,
                            translate(QStringLiteral("encrypt_save_error")), 5s);
        return;
    }
    // A partial save still counts as a success: it warns about the missed locations and goes on to
    // the new packet.
    if (saved.outcome == SaveOutcome::Partial)
        // On the window: the message outlives this screen, which the detail screen replaces.
        showFloatingMessage(window(), MessageKind::Warning, partialSaveMessage(saved.missed), 5s);
    // Kept as the last step, because the screen gives up its place here; no member should be used
    // after it.
    navigator().replaceWithSeedDetail(this, saved.packet, true);
}

void EncryptScreen::fail(const QString& message) {
    // Ends the busy state but keeps the fields, so the user can try again without typing the seed
    // anew.
    setBusy(false);
    showFloatingMessage(this, MessageKind::Error, errorLine(message), 4s);
}
