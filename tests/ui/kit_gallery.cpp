// Renders every control of the widget kit into PNG files, one per palette, for the
// documentation: quillmark_kit_gallery <output folder> [fr|es ...]
// Each language gives kit_<palette>_<language>.png.
#include "i18n/translate.h"
#include "tests/support/screenshot_run.h"
#include "ui/badge.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/choice_chips.h"
#include "ui/confirm_dialog.h"
#include "ui/fonts.h"
#include "ui/icon_box.h"
#include "ui/icons.h"
#include "ui/key_cap.h"
#include "ui/option_list.h"
#include "ui/palette.h"
#include "ui/password_field.h"
#include "ui/section_heading.h"
#include "ui/style_sheet.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "ui/toggle_switch.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Gives the text in the language in force at the moment of the call, so render() sets the language
// before it builds any widget.
QString tr(const char* key) {
    return translate(QString::fromLatin1(key));
}

// The colour is read from the active palette when the label is made, so the palette must be in
// force by then.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = makeLabel(text, textFont(13), parent);
    setTextColor(label, activePalette().text);
    label->setWordWrap(true);
    return label;
}

// The left column: the form fields in their various states, then the busy line and the option
// list. `parent` owns the column, and the column owns what is made in it.
QWidget* formColumn(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(14);
    auto* first = new SectionHeading(1, column);
    first->setTexts(tr("encrypt_section1_title"), tr("encrypt_section1_sub"));
    auto* seed = new TextField(TextField::Lines::Many, column);
    seed->setLabel(tr("encrypt_label_seed"));
    seed->setHint(tr("encrypt_hint_seed"));
    seed->setVisibleLines(3);
    // A validator returns the error to show, or an empty string when the text is valid.
    seed->setValidator([](const QString& text) {
        return text.trimmed().isEmpty() ? tr("val_required") : QString();
    });
    // The field is still empty, so validating it now puts the "required" error in the picture.
    seed->validate();
    auto* label = new TextField(TextField::Lines::One, column);
    label->setLabel(tr("encrypt_label_label"));
    label->setHint(tr("encrypt_hint_label"));
    auto* second = new SectionHeading(2, column);
    second->setTexts(tr("encrypt_section2_title"), tr("encrypt_section2_sub"));
    auto* password = new PasswordField(column);
    password->setLabel(tr("encrypt_label_pass"));
    password->setText(QStringLiteral("correct horse battery"));
    auto* confirm = new PasswordField(column);
    confirm->setLabel(tr("encrypt_label_confirm"));
    confirm->setText(QStringLiteral("correct horse"));
    // Shown in plain text, so the picture has a revealed password field next to one left as it
    // starts.
    confirm->setRevealed(true);
    // Reports a mismatch for any text. The error is there for the picture, and the two passwords
    // are not compared.
    confirm->setValidator([](const QString&) { return tr("val_pass_mismatch"); });
    confirm->validate();
    // The casts give the braced list one element type, without which the loop would not compile.
    // The list order is the order on the page.
    for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(seed),
                            static_cast<QWidget*>(label), static_cast<QWidget*>(second),
                            static_cast<QWidget*>(password), static_cast<QWidget*>(confirm)})
        layout->addWidget(widget);
    auto* busy = new QHBoxLayout;
    busy->addWidget(new BusySpinner(18, column));
    busy->addWidget(caption(tr("encrypt_loading"), column), 1);
    layout->addLayout(busy);
    auto* options = new OptionList(column);
    options->setOptions(
        {{QStringLiteral("Ledger Nano X"), QStringLiteral("2025-03-14  ·  1f0c2a7e")},
         {QStringLiteral("Trezor Model T"), QStringLiteral("2025-02-01  ·  2b9d4c11")}});
    layout->addWidget(options);
    // Takes up the spare height, so the fields keep together at the top.
    layout->addStretch();
    return column;
}

// The layout has no parent yet; the caller must pass it to addLayout(), which takes ownership.
QHBoxLayout* row() {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(10);
    return layout;
}

// The right-hand card, built line by line from rows: delay chips, switches, badges, icon boxes
// with key caps, and buttons. A stretch at the end of a row keeps its widgets at their own width
// on the left.
QWidget* controlsCard(QWidget* parent) {
    auto* card = new Card(parent);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(14);

    auto* delays = row();
    delays->addWidget(caption(tr("settings_autolock_timeout"), card));
    auto* chips = new ChoiceChips(card);
    chips->setChoices({QStringLiteral("30s"), QStringLiteral("1min"), QStringLiteral("3min"),
                       QStringLiteral("5min")});
    chips->setSelected(1);
    delays->addWidget(chips, 1);
    layout->addLayout(delays);

    // One switch on and one off, so that both looks are in the picture.
    const struct {
        const char* key;
        bool on;
    } switches[] = {{"settings_theme_label", true}, {"settings_pro_label", false}};
    for (const auto& s : switches) {
        auto* line = row();
        line->addWidget(caption(tr(s.key), card), 1);
        auto* toggle = new ToggleSwitch(tr(s.key), card);
        toggle->setChecked(s.on);
        line->addWidget(toggle);
        layout->addLayout(line);
    }

    auto* badges = row();
    badges->addWidget(new Badge(QStringLiteral("AES-256"), Tone::Neutral, card));
    auto* offline = new Badge(tr("offline"), Tone::Success, card);
    offline->setDot(true);
    auto* online = new Badge(tr("online"), Tone::Error, card);
    online->setDot(true);
    // The translated text has named placeholders, filled here with n = 2 and max = 5.
    auto* attempts = new Badge(translate(QStringLiteral("decrypt_attempts"),
                                         {{QStringLiteral("n"), QStringLiteral("2")},
                                          {QStringLiteral("max"), QStringLiteral("5")}}),
                               Tone::Error, card);
    attempts->setIcon(icons::warning);
    for (QWidget* badge : {static_cast<QWidget*>(offline), static_cast<QWidget*>(online),
                           static_cast<QWidget*>(attempts)})
        badges->addWidget(badge);
    badges->addStretch();
    layout->addLayout(badges);

    auto* boxes = row();
    boxes->addWidget(new IconBox(icons::warning, Tone::Warning, 44, card));
    boxes->addWidget(new IconBox(icons::error, Tone::Error, 44, card));
    boxes->addWidget(new IconBox(icons::info, Tone::Info, 44, card));
    boxes->addSpacing(12);
    boxes->addWidget(new KeyCap(QStringLiteral("Ctrl+E"), card));
    boxes->addWidget(new KeyCap(QStringLiteral("Ctrl+D"), card));
    auto* active = new Badge(tr("settings_active"), Tone::Success, card);
    boxes->addWidget(active);
    boxes->addStretch();
    layout->addLayout(boxes);

    auto* buttons = row();
    buttons->addWidget(makeButton(tr("encrypt_btn"), ButtonRole::Accent, card));
    buttons->addWidget(makeButton(tr("export_warn_continue"), ButtonRole::Amber, card));
    buttons->addWidget(makeButton(tr("detail_cancel"), ButtonRole::Outline, card));
    auto* disabled = makeButton(tr("detail_delete_btn"), ButtonRole::Red, card);
    // Disabled, to show that look as well; the red button appears enabled in no other place, as
    // the dialog's own starts disabled until its row is ticked.
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addStretch();
    layout->addLayout(buttons);
    return card;
}

// The dialog as a person sees it before ticking the row.
ConfirmRequest deleteRequest() {
    ConfirmRequest request;
    request.icon = icons::deleteForever;
    request.iconTone = Tone::Error;
    request.title = tr("detail_delete_title");
    // The label's name is filled into the translated message through its placeholder.
    request.message = translate(QStringLiteral("detail_delete_msg"),
                                {{QStringLiteral("label"), QStringLiteral("Main Ledger")}});
    request.understandText = tr("detail_delete_understand");
    request.cancelText = tr("detail_cancel");
    request.confirmText = tr("detail_delete_btn");
    request.confirmRole = ButtonRole::Red;
    return request;
}

// Returns a window without a parent, which the caller must delete; render() keeps it in a
// unique_ptr.
QWidget* gallery() {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("kitGallery"));
    // The selector names this one object, so the background is not passed on to the controls
    // inside, which have style sheets of their own.
    window->setStyleSheet(QStringLiteral("#kitGallery { background: %1; }")
                              .arg(cssColor(activePalette().pageBackground)));
    auto* columns = new QHBoxLayout(window);
    columns->setContentsMargins(28, 24, 28, 24);
    columns->setSpacing(28);
    // Both columns have stretch 1. At a width of 1200, less two margins and one gap of 28, each
    // gets 558 pixels if its contents allow it.
    columns->addWidget(formColumn(window), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(20);
    right->addWidget(controlsCard(window));
    right->addStretch();
    columns->addLayout(right, 1);
    return window;
}

// Makes one picture: sets language and theme, builds a new gallery under them, grabs it, and then
// paints the dialog onto the grabbed image before saving.
void render(const QString& language, bool dark, bool pro, const QString& path) {
    setLanguage(language);
    languageNotifier().set(language);
    darkModeNotifier().set(dark);
    proThemeNotifier().set(pro);
    // Comes after both notifiers, because the active palette depends on them, and before the
    // gallery, which reads its colours while it is built.
    applyPalette(activePalette());
    std::unique_ptr<QWidget> window(gallery());
    window->resize(1200, 860);
    // The window has to be shown for the dialog too: askConfirmation() opens nothing over a hidden
    // screen.
    window->show();
    QApplication::processEvents();
    // Grabbed before the dialog opens, so its scrim does not cover the gallery in the picture.
    QPixmap shot = window->grab();

    // The dialog is a window of its own: drawn under the controls card, framed by a thin line.
    ConfirmDialog* dialog = askConfirmation(window.get(), deleteRequest(), [](bool) {});
    // Lets the newly opened dialog handle its pending events before it is grabbed.
    QApplication::processEvents();
    const QPixmap dialogShot = dialog->grab();
    const QWidget* card = window->findChild<Card*>();
    // The card is a direct child of the window, so its geometry is already in the picture's
    // coordinates. With the card's centre at x = 892 and a dialog 400 wide, the left edge falls at
    // 692.
    const QPoint at(card->geometry().center().x() - dialogShot.width() / 2,
                    card->geometry().bottom() + 28);
    QPainter painter(&shot);
    painter.drawPixmap(at, dialogShot);
    painter.setPen(activePalette().border);
    // The outline lies one pixel outside the dialog: for a picture covering x 692 to 1091, the
    // lines are at 691 and 1092. Without the adjustment the left and top lines would cover its
    // edge.
    painter.drawRect(QRect(at, dialogShot.size()).adjusted(-1, -1, 0, 0));
    painter.end();
    // Closes the dialog while its window still exists; the resulting answer goes to the empty
    // callback.
    dialog->reject();
    // A picture that cannot be written is reported, and the run goes on with the next one.
    if (!shot.save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    loadBundledFonts();
    // Read after QApplication has taken its own options, such as -platform, out of argc and argv,
    // so they are not mistaken for the folder or a language. The folder must already exist, since
    // nothing here creates it.
    const ScreenshotRun run(argc, argv);
    // One picture for each pair of language and palette: with "fr" named there are two languages
    // and three palettes, so six files, among them kit_dark_fr.png.
    for (const QString& language : run.languages)
        for (const ScreenshotPalette& palette : screenshotPalettes)
            render(language, palette.dark, palette.pro,
                   run.path(QStringLiteral("kit"), palette.name, language));
    return 0;
}
