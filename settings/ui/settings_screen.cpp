/*
 * Builds the settings page and ties its controls to the stores. The constructor creates the
 * widgets once, retranslate() gives them texts and colours then and at each appearance change, and
 * loadState() fills in the stored values. Preference changes are written in the click handler
 * itself, and the controls are then set from the value in force. PIN work goes through
 * runPinTask() and comes back in callbacks, where learnPinSet() takes in whether a PIN is set.
 * Resetting the locks and removing the PIN both pass through askPin() first.
 */
#include "settings/ui/settings_screen.h"

#include "browse/sheet_common.h"
#include "i18n/translate.h"
#include "lock/auto_lock.h"
#include "lock/clock.h"
#include "lock/pin_presence.h"
#include "lock/pin_store.h"
#include "lock/wipe.h"
#include "platform/openers.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"
#include "platform/store_error.h"
#include "settings/ui/pin_dialog.h"
#include "settings/ui/settings_row.h"
#include "ui/appearance.h"
#include "ui/badge.h"
#include "ui/card.h"
#include "ui/choice_chips.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/fonts.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/pin_task.h"
#include "ui/screen_task.h"
#include "ui/section_label.h"
#include "ui/theme_state.h"
#include "ui/toggle_switch.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"
#include "vault/brute_force_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int contentMaxWidth = 760;
constexpr auto messageTime = std::chrono::seconds(4);
// The position in this list is the chip index, used both to select a chip and to read a choice
// back. The codes are upper case for display; chooseLanguage() lowers them and retranslate()
// raises the current one to compare.
const QStringList languageCodes{QStringLiteral("FR"), QStringLiteral("EN"), QStringLiteral("ES")};

// Rows take this function instead of a colour value: a QColor fetched when the row is built would
// keep the old accent after a theme change.
QColor accentColor() {
    return activePalette().accent;
}
// This red does not depend on the palette, but the row's constructor still expects a function.
QColor redColor() {
    return fixedColors::errorRed;
}

PreferenceStore& prefs() {
    return services().get<PreferenceStore>();
}

QUrl website() {
    // QStringLiteral needs the macro to expand to a string literal, so it cannot be replaced by a
    // variable.
    return QUrl(QStringLiteral(QUILLMARK_WEBSITE));
}

QLabel* makeMonoText(const QString& text, QWidget* parent) {
    return makeLabel(text, textFont(12), parent);
}

// A section: its label above a card whose rows are separated by thin lines.
QWidget* makeSection(SectionLabel* label, const QList<QWidget*>& rows) {
    // The section, the label and the rows may arrive without a parent. Adding them to a layout
    // hands them to the widget that owns the layout, which then deletes them.
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    label->setContentsMargins(4, 0, 0, 0);
    column->addWidget(label);
    auto* card = new Card(section);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(6, 4, 6, 4);
    inside->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        // Dividers go only between rows: the five security rows get four, a single row gets none.
        if (i > 0) {
            auto* divider = new QFrame(card);
            // retranslate() finds the dividers by this name to colour them. A divider under
            // another name would keep the default look.
            divider->setObjectName(QStringLiteral("settingsDivider"));
            divider->setFixedHeight(1);
            inside->addWidget(divider);
        }
        inside->addWidget(rows[i]);
    }
    column->addWidget(card);
    return section;
}
} // namespace

// Whole minutes come from integer division, so 180 gives 180 / 60 = 3, "3min", while 30 stays
// "30s".
QString SettingsScreen::delayLabel(int seconds) {
    return seconds < 60 ? QStringLiteral("%1s").arg(seconds)
                        : QStringLiteral("%1min").arg(seconds / 60);
}

SettingsScreen::SettingsScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("settingsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order matters: retranslate() writes through the member pointers that buildContent()
    // sets, and it finds the dividers only once the page is a child of this screen. loadState()
    // comes last because it fills the finished widgets.
    layout->addWidget(makePageScrollArea(buildContent(), this));
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
    loadState();
}

QWidget* SettingsScreen::buildContent() {
    auto* column = new QWidget;
    column->setMaximumWidth(contentMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 32);
    layout->setSpacing(0);
    // The title goes with the page, in line with the sections.
    titleBar_ = new TopBar(QString(), column);
    layout->addWidget(titleBar_);
    auto* sections = new QVBoxLayout;
    sections->setContentsMargins(24, 8, 24, 0);
    sections->setSpacing(28);
    // A braced list is evaluated from left to right, so the build functions append their labels to
    // sectionLabels_ in this order. retranslate() pairs the labels with its keys by position;
    // moving a section here means moving its key there.
    for (QWidget* section :
         {buildSecurity(), buildAbout(), buildLanguage(), buildTheme(), buildFooter()})
        sections->addWidget(section);
    layout->addLayout(sections);
    // The stretch takes the spare height, so that on a tall window the sections stay together at
    // the top.
    layout->addStretch();
    return makeCentredPage(column);
}

QWidget* SettingsScreen::buildSecurity() {
    bfRow_ = new SettingsRow(icons::shield, accentColor, false);
    auto* bfBadge = new Badge(QString(), Tone::Success, bfRow_);
    // Badges in this list share one text, which retranslate() sets. The badge here needs no member
    // of its own, as it is never hidden or changed otherwise.
    activeBadges_.append(bfBadge);
    bfRow_->addTrailing(bfBadge);

    encryptionRow_ = new SettingsRow(icons::lock, accentColor, false);
    encryptionRow_->addTrailing(makeMonoText(QStringLiteral("600k iter"), encryptionRow_));

    resetRow_ = new SettingsRow(icons::lockReset, redColor, true);
    resetRow_->setObjectName(QStringLiteral("settingsBfReset"));
    resetRow_->addTrailing(makeIconLabel(icons::chevronRight, 20, resetRow_));
    connect(resetRow_, &SettingsRow::clicked, this, &SettingsScreen::confirmReset);

    autoLockRow_ = new SettingsRow(icons::timer, accentColor, false);
    autoLockSwitch_ = new ToggleSwitch(QString(), autoLockRow_);
    autoLockSwitch_->setObjectName(QStringLiteral("settingsAutoLockSwitch"));
    connect(autoLockSwitch_, &ToggleSwitch::clicked, this, &SettingsScreen::switchAutoLock);
    autoLockRow_->addTrailing(autoLockSwitch_);
    // The line belongs to the auto-lock row but is shown only while auto-lock is on;
    // showAutoLock() decides that.
    delayLine_ = new QWidget(autoLockRow_);
    delayLine_->setObjectName(QStringLiteral("settingsDelayLine"));
    auto* delayRow = new QHBoxLayout(delayLine_);
    delayRow->setContentsMargins(50, 0, 0, 0);
    delayRow->setSpacing(12);
    delayTitle_ = makeLabel(QString(), textFont(12), delayLine_);
    delayChips_ = new ChoiceChips(delayLine_);
    delayChips_->setObjectName(QStringLiteral("settingsDelayChips"));
    QStringList labels;
    // The labels follow the order of delays, so chip i stands for delays[i]. chooseDelay() and
    // showAutoLock() both count on this.
    for (int seconds : delays)
        labels.append(delayLabel(seconds));
    delayChips_->setChoices(labels);
    connect(delayChips_, &ChoiceChips::chosen, this, &SettingsScreen::chooseDelay);
    delayRow->addWidget(delayTitle_);
    delayRow->addWidget(delayChips_);
    delayRow->addStretch();
    autoLockRow_->addBelow(delayLine_);

    pinRow_ = new SettingsRow(icons::dialpad, accentColor, true);
    pinRow_->setObjectName(QStringLiteral("settingsPinRow"));
    pinBadge_ = new Badge(QString(), Tone::Success, pinRow_);
    pinBadge_->setObjectName(QStringLiteral("settingsPinBadge"));
    activeBadges_.append(pinBadge_);
    // The delete button sits inside a row that is itself clickable: the button starts the removal,
    // while the row opens the dialog to set or change the PIN.
    pinDelete_ = new IconButton(icons::deleteForever, pinRow_);
    pinDelete_->setObjectName(QStringLiteral("settingsPinDelete"));
    connect(pinDelete_, &IconButton::clicked, this, &SettingsScreen::removePin);
    pinRow_->addTrailing(pinBadge_);
    pinRow_->addTrailing(pinDelete_);
    connect(pinRow_, &SettingsRow::clicked, this, &SettingsScreen::openPinDialog);

    // Both run here with the members' defaults, auto-lock off and no PIN, so the delay line, the
    // badge and the delete button start hidden until loadState() brings the stored values.
    showAutoLock();
    showPin();
    auto* label = new SectionLabel;
    sectionLabels_.append(label);
    return makeSection(label, {bfRow_, encryptionRow_, resetRow_, autoLockRow_, pinRow_});
}

QWidget* SettingsScreen::buildAbout() {
    versionRow_ = new SettingsRow(icons::info, accentColor, false);
    // The dots stand in until loadState() puts the version here.
    versionText_ = makeMonoText(QStringLiteral("..."), versionRow_);
    versionText_->setObjectName(QStringLiteral("settingsVersionText"));
    versionRow_->addTrailing(versionText_);
    compatRow_ = new SettingsRow(icons::devices, accentColor, false);
    compatRow_->addTrailing(new Badge(QStringLiteral("QMv1"), Tone::Accent, compatRow_));
    offlineRow_ = new SettingsRow(icons::wifiOff, accentColor, false);
    QLabel* check = makeIconLabel(icons::checkCircle, 22, offlineRow_);
    // A fixed colour is set once here; colours taken from the palette are set again in
    // retranslate().
    setTextColor(check, fixedColors::successGreen);
    offlineRow_->addTrailing(check);
    licenseRow_ = new SettingsRow(icons::copyright, accentColor, false);
    licenseText_ = makeMonoText(QStringLiteral(QUILLMARK_LICENSE), licenseRow_);
    licenseText_->setObjectName(QStringLiteral("settingsLicenseText"));
    licenseRow_->addTrailing(licenseText_);
    auto* label = new SectionLabel;
    sectionLabels_.append(label);
    return makeSection(label, {versionRow_, compatRow_, offlineRow_, licenseRow_});
}

QWidget* SettingsScreen::buildLanguage() {
    languageRow_ = new SettingsRow(icons::language, accentColor, false);
    languageChips_ = new ChoiceChips(languageRow_);
    languageChips_->setObjectName(QStringLiteral("settingsLanguageChips"));
    languageChips_->setChoices(languageCodes);
    connect(languageChips_, &ChoiceChips::chosen, this, &SettingsScreen::chooseLanguage);
    languageRow_->addTrailing(languageChips_);
    auto* label = new SectionLabel;
    sectionLabels_.append(label);
    return makeSection(label, {languageRow_});
}

QWidget* SettingsScreen::buildTheme() {
    darkRow_ = new SettingsRow(icons::darkMode, accentColor, false);
    darkRow_->setObjectName(QStringLiteral("settingsDarkRow"));
    darkSwitch_ = new ToggleSwitch(QString(), darkRow_);
    darkSwitch_->setObjectName(QStringLiteral("settingsDarkSwitch"));
    // The checked value sent by the switch is ignored: switchTheme() flips the flag itself and
    // then sets the switch from the result.
    connect(darkSwitch_, &ToggleSwitch::clicked, this, [this] { switchTheme(false); });
    darkRow_->addTrailing(darkSwitch_);
    proRow_ = new SettingsRow(icons::premium, accentColor, false);
    proSwitch_ = new ToggleSwitch(QString(), proRow_);
    proSwitch_->setObjectName(QStringLiteral("settingsProSwitch"));
    connect(proSwitch_, &ToggleSwitch::clicked, this, [this] { switchTheme(true); });
    proRow_->addTrailing(proSwitch_);
    auto* label = new SectionLabel;
    sectionLabels_.append(label);
    return makeSection(label, {darkRow_, proRow_});
}

QWidget* SettingsScreen::buildFooter() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    website_ = makeLabel(QString(), textFont(13), footer);
    website_->setObjectName(QStringLiteral("settingsWebsite"));
    // Rich text is needed for the link, whose markup retranslate() writes.
    website_->setTextFormat(Qt::RichText);
    // Keyboard access to the link of a label keeps Tab cycling inside the label; Return and
    // Enter open the site instead, and Tab moves on.
    website_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // With mouse-only link access the label would not take the focus by itself, and the shortcuts
    // below work only while it has it.
    website_->setFocusPolicy(Qt::StrongFocus);
    // Return and the keypad's Enter are different keys in Qt, so each needs its own shortcut.
    // WidgetShortcut limits them to the focused label; with a wider context they would take Enter
    // away from other controls.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* open =
            new QShortcut(QKeySequence(key), website_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(open, &QShortcut::activated, this, &SettingsScreen::openWebsite);
    }
    website_->setCursor(Qt::PointingHandCursor);
    // The host serves as the name so that assistive tools read it instead of the link's markup.
    website_->setAccessibleName(website().host());
    connect(website_, &QLabel::linkActivated, this, &SettingsScreen::openWebsite);
    footer_ = makeLabel(QString(), textFont(12), footer);
    footer_->setObjectName(QStringLiteral("settingsFooter"));
    column->addWidget(website_, 0, Qt::AlignHCenter);
    column->addWidget(footer_, 0, Qt::AlignHCenter);
    return footer;
}

// Safe to repeat: it only sets texts, colours and checked states on existing widgets and creates
// none. A new widget with a translated text or a palette colour must be added here, or it keeps
// its old look after a change.
void SettingsScreen::retranslate() {
    const Palette& palette = activePalette();
    const auto tr = [](const char* key) { return translate(QString::fromLatin1(key)); };
    titleBar_->setTitle(tr("settings_title"));
    // One key for each entry of sectionLabels_, in the order the sections are built. A fifth label
    // without a fifth key would read past the end of this array.
    const char* sections[] = {"settings_sec_security", "settings_sec_about",
                              "settings_sec_language", "settings_sec_theme"};
    for (int i = 0; i < sectionLabels_.size(); ++i)
        sectionLabels_[i]->setText(tr(sections[i]));
    bfRow_->setTexts(tr("settings_bf_title"), tr("settings_bf_sub"));
    for (Badge* badge : activeBadges_)
        badge->setText(tr("settings_active"));
    encryptionRow_->setTexts(tr("settings_encrypt_title"), tr("settings_encrypt_sub"));
    resetRow_->setTexts(tr("settings_bf_reset"));
    autoLockRow_->setTexts(tr("settings_autolock_title"), tr("settings_autolock_session_sub"));
    autoLockSwitch_->setAccessibleName(tr("settings_autolock_title"));
    delayTitle_->setText(tr("settings_autolock_timeout"));
    setTextColor(delayTitle_, palette.mutedText);
    // The PIN row's subtitle depends on pinSet_, so its texts come from showPin().
    showPin();
    pinDelete_->setToolTip(tr("delete")); // also its accessible name
    versionRow_->setTexts(tr("settings_version"), tr("settings_version_sub"));
    compatRow_->setTexts(tr("settings_compat"), tr("settings_compat_sub"));
    offlineRow_->setTexts(tr("settings_offline"), tr("settings_offline_sub"));
    licenseRow_->setTexts(tr("settings_license"), tr("settings_license_sub"));
    languageRow_->setTexts(tr("settings_lang_label"));
    // For "es" the search finds "ES" at index 2. A language outside the list gives -1, the value
    // that showAutoLock() also uses for no match.
    languageChips_->setSelected(
        static_cast<int>(languageCodes.indexOf(currentLanguage().toUpper())));
    darkRow_->setTexts(tr("settings_theme_label"));
    darkRow_->setIcon(darkModeNotifier().value() ? icons::darkMode : icons::lightMode);
    darkSwitch_->setAccessibleName(tr("settings_theme_label"));
    darkSwitch_->setChecked(darkModeNotifier().value());
    proRow_->setTexts(tr("settings_pro_label"), tr("settings_pro_desc"));
    proSwitch_->setAccessibleName(tr("settings_pro_label"));
    proSwitch_->setChecked(proThemeNotifier().value());
    // The link colour is part of the markup, so the whole text is rebuilt when the accent changes.
    // Address and host are escaped because they are placed inside HTML.
    website_->setText(QStringLiteral("<a href=\"%1\" style=\"color:%2;\">%3</a>")
                          .arg(website().toString().toHtmlEscaped(), palette.accent.name(),
                               website().host().toHtmlEscaped()));
    footer_->setText(tr("settings_footer"));
    setTextColor(versionText_, palette.mutedText);
    setTextColor(licenseText_, palette.mutedText);
    setTextColor(footer_, palette.mutedText);
    for (QFrame* divider : findChildren<QFrame*>(QStringLiteral("settingsDivider")))
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(palette.border)));
}

// The preferences are read on the spot, but the PIN answer comes through a callback. Until then
// the row shows what pinSet_ held before.
void SettingsScreen::loadState() {
    version_ = appVersion();
    versionText_->setText(version_.isEmpty() ? QStringLiteral("...") : version_);
    autoLockEnabled_ = readAutoLockEnabled(prefs());
    autoLockDelay_ = readAutoLockTimeout(prefs());
    showAutoLock();
    readHasPin();
}

void SettingsScreen::showAutoLock() {
    autoLockSwitch_->setChecked(autoLockEnabled_);
    delayLine_->setVisible(autoLockEnabled_);
    // Turns the delay back into its chip index: 180 is found at position 2. A stored delay that is
    // not offered, such as 45, selects -1.
    const auto* found = std::find(delays.begin(), delays.end(), autoLockDelay_);
    delayChips_->setSelected(found == delays.end() ? -1 : static_cast<int>(found - delays.begin()));
}

void SettingsScreen::showPin() {
    pinRow_->setTexts(translate(QStringLiteral("settings_pin_title")),
                      translate(pinSet_ ? QStringLiteral("settings_pin_set")
                                        : QStringLiteral("settings_pin_unset")));
    pinBadge_->setVisible(pinSet_);
    pinDelete_->setVisible(pinSet_);
}

void SettingsScreen::showStoreError(const QString& message) {
    showFloatingMessage(this, MessageKind::Error, errorLine(message), messageTime);
}

// Whoever can reset the seeds' locks could otherwise retry passwords without end: with a PIN
// stored, the PIN is asked first.
void SettingsScreen::confirmReset() {
    askPin(PinDialog::Purpose::ResetLocks, [this] { askResetConfirmation(); });
}

// Reached through askPin(), either after the stored PIN was entered or directly when none is
// stored. The reset itself runs only after a yes here.
void SettingsScreen::askResetConfirmation() {
    ConfirmRequest request;
    request.icon = icons::lockReset;
    request.iconTone = Tone::Error;
    request.title = translate(QStringLiteral("settings_bf_reset_title"));
    request.message = translate(QStringLiteral("settings_bf_reset_msg"));
    request.cancelText = translate(QStringLiteral("settings_cancel"));
    request.confirmText = translate(QStringLiteral("settings_bf_reset_btn"));
    request.confirmRole = ButtonRole::Red;
    // The dialog is held after a yes, and both outcomes of the task below end it with finish().
    request.holdOnConfirm = true;
    resetDialog_ = askConfirmation(this, request, [this](bool yes) {
        if (!yes)
            return;
        // The stores are fetched before the task starts and captured as plain pointers, so the
        // work itself uses neither the screen nor its members. They must outlive the task.
        SecureStore* secrets = &services().get<SecureStore>();
        PreferenceStore* preferences = &prefs();
        runQuickTask(
            this,
            [secrets, preferences] { BruteForceGuard(*secrets, *preferences).resetAllGuards(); },
            [this] {
                // The dialog may be gone by the time the task answers; the QPointer is then null,
                // but the message is still shown.
                if (resetDialog_)
                    resetDialog_->finish();
                showFloatingMessage(this, MessageKind::Success,
                                    translate(QStringLiteral("settings_bf_reset_ok")), messageTime);
            },
            [this](const QString& message) {
                if (resetDialog_)
                    resetDialog_->finish();
                showStoreError(message);
            });
    });
}

// The member changes only after the store call returns. If that throws, autoLockEnabled_ keeps its
// old value and showAutoLock() puts the switch back to it.
void SettingsScreen::switchAutoLock(bool on) {
    try {
        setAutoLockEnabled(prefs(), on);
        autoLockEnabled_ = on;
    } catch (const StoreError& error) {
        showStoreError(QString::fromUtf8(error.what()));
    }
    showAutoLock();
}

void SettingsScreen::chooseDelay(int index) {
    // The index is not checked, so it must be 0 to 3, which holds for chips made from delays.
    // Index 2 gives 180 seconds.
    const int seconds = delays[static_cast<size_t>(index)];
    try {
        setAutoLockTimeout(prefs(), seconds);
        autoLockDelay_ = seconds;
    } catch (const StoreError& error) {
        showStoreError(QString::fromUtf8(error.what()));
    }
    showAutoLock();
}

// The empty function is allowed for NewPin alone: askPin() calls accepted directly only for the
// other purposes, and tests it before connecting it.
void SettingsScreen::openPinDialog() {
    askPin(PinDialog::Purpose::NewPin, {});
}

// Asks the store whether a PIN is set (the screen's own view may be late), then opens the PIN
// dialog. With no PIN stored there is no current PIN to ask for: `accepted` runs at once.
void SettingsScreen::askPin(PinDialog::Purpose purpose, std::function<void()> accepted) {
    // Two guards are needed: askingPin_ covers the wait before a dialog exists, pinDialog_ the
    // time it is open. The pointer clears itself when the dialog is deleted.
    if (pinDialog_ || askingPin_)
        return;
    askingPin_ = true;
    runPinTask(
        this, [](PinStore& pins) { return pins.hasPin(); },
        [this, purpose, accepted = std::move(accepted)](bool stored) {
            // Both callbacks must clear this flag, or no later request would get past the test at
            // the top.
            askingPin_ = false;
            learnPinSet(stored);
            // NewPin goes on to the dialog even with nothing stored, as the dialog then starts
            // with choosing a PIN.
            if (!stored && purpose != PinDialog::Purpose::NewPin) {
                accepted();
                return;
            }
            // The dialog deletes itself on closing, so nothing here frees it.
            pinDialog_ = new PinDialog(purpose, stored, this);
            connect(pinDialog_, &PinDialog::pinConfirmed, this, &SettingsScreen::storePin);
            if (accepted)
                connect(pinDialog_, &PinDialog::currentPinAccepted, this, accepted);
            pinDialog_->show();
        },
        [this](const QString& message) {
            askingPin_ = false;
            showStoreError(message);
        });
}

// Runs inside the dialog's pinConfirmed signal, so pin refers to the dialog's own string and is
// good only while the dialog lives. The task therefore gets a QString of its own.
void SettingsScreen::storePin(const QString& pin) {
    pinDialog_->setBusy(true);
    // The worker holds the one copy and wipes it when done.
    auto copy = std::make_shared<QString>(pin);
    // Sharing the string by pointer lets the lambda, whose captures are const, wipe the QString
    // itself.
    runPinTask(
        this,
        [copy](PinStore& pins) {
            // Set up before setPin(), so that the string is wiped even if that call throws.
            WipeOnExit wipePin(*copy);
            pins.setPin(*copy);
        },
        [this] {
            // The user may have closed the dialog while the PIN was being stored, so it is tested
            // first. The PIN state is read again in either case.
            if (pinDialog_)
                pinDialog_->close();
            readHasPin();
        },
        [this](const QString& message) {
            // The dialog stays open at its confirmation step, with the keypad enabled again.
            if (pinDialog_)
                pinDialog_->setBusy(false);
            showStoreError(message);
        });
}

// If the store reports no PIN after all, askPin() calls clearPin() without opening a dialog.
void SettingsScreen::removePin() {
    askPin(PinDialog::Purpose::RemovePin, [this] { clearPin(); });
}

// Success and failure both end in reading the store again, so the row shows what is really there
// instead of what the call was meant to do.
void SettingsScreen::clearPin() {
    runPinTask(
        this, [](PinStore& pins) { pins.clearPinData(); }, [this] { readHasPin(); },
        [this](const QString& message) {
            showStoreError(message);
            readHasPin();
        });
}

// If the read fails, pinSet_ and the notifier keep their last values and only the message appears.
void SettingsScreen::readHasPin() {
    runPinTask(
        this, [](PinStore& pins) { return pins.hasPin(); }, [this](bool set) { learnPinSet(set); },
        [this](const QString& message) { showStoreError(message); });
}

// The rest of the app (the rail's lock button, the hold on sleep) follows what the store said.
void SettingsScreen::learnPinSet(bool set) {
    // The one place where pinSet_ is assigned, which keeps it in step with the notifier. It comes
    // before showPin(), which reads it.
    pinSet_ = set;
    pinSetNotifier().set(set);
    showPin();
}

void SettingsScreen::chooseLanguage(int index) {
    // Index 0 gives "FR" and so "fr". value() returns an empty string for an index outside the
    // list, where operator[] would not be allowed.
    const QString code = languageCodes.value(index).toLower();
    try {
        changeLanguage(prefs(), code);
    } catch (const StoreError& error) {
        showStoreError(QString::fromUtf8(error.what()));
        // Leaves before the chip is selected, since the language was not stored.
        return;
    }
    languageChips_->setSelected(index);
}

// The argument says which of the two flags to flip: true for the pro theme, false for dark mode.
// Both switches are set afterwards, whichever was clicked.
void SettingsScreen::switchTheme(bool pro) {
    try {
        pro ? toggleProTheme(prefs()) : toggleDarkMode(prefs());
    } catch (const StoreError& error) {
        showStoreError(QString::fromUtf8(error.what()));
    }
    // The switches show the flags as they are, whether or not the change went through.
    darkSwitch_->setChecked(darkModeNotifier().value());
    proSwitch_->setChecked(proThemeNotifier().value());
    // The icon follows the dark flag by the same rule as in retranslate(); change the two
    // together.
    darkRow_->setIcon(darkModeNotifier().value() ? icons::darkMode : icons::lightMode);
}

// Serves the link and both key shortcuts. It opens website() itself and ignores the address that
// linkActivated carries.
void SettingsScreen::openWebsite() {
    // Without a browser nothing visible happens.
    if (auto* opener = services().find<UrlOpener>())
        opener->openUrl(website());
}
