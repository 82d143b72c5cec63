/*
 * Shows a card with one button per backup format and emits exportRequested with the format of the
 * button clicked, leaving the export to whoever listens. The constructor builds both buttons
 * without titles, then retranslate and recolor fill in texts and colours, and both run again when
 * the appearance changes. While an export runs, setExporting disables both buttons and shows their
 * spinners instead of the icons.
 */
#include "storage/ui/export_card.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The buttons are built in the initialiser list, after the base class, whose body() they need.
// Each call appends its button there, so the order in which the class declares the two members
// sets their order on the card.
ExportCard::ExportCard(QWidget* parent)
    : TitledCard(parent)
    , json_(addFormatButton(BackupFormat::array, icons::dataObject, QStringLiteral(".json")))
    , lines_(addFormatButton(BackupFormat::lines, icons::qrCode, QStringLiteral(".qmv1"))) {
    setObjectName(QStringLiteral("exportCard"));
    body()->addStretch();
    json_.button->setObjectName(QStringLiteral("exportJson"));
    lines_.button->setObjectName(QStringLiteral("exportLines"));
    retranslate();
    recolor();
    onAppearanceChanged(this, [this] {
        retranslate();
        recolor();
    });
}

ExportCard::FormatButton ExportCard::addFormatButton(BackupFormat format, char16_t icon,
                                                     const QString& extension) {
    FormatButton parts;
    // The button has no text of its own; the labels laid out inside it show the text.
    parts.button = makeButton(QString(), ButtonRole::Outline, this);
    pressOnEnter(parts.button);
    parts.icon = makeIconLabel(icon, 22, parts.button);
    parts.spinner = new BusySpinner(20, parts.button);
    parts.spinner->hide();
    parts.title = makeLabel(QString(), textFont(13, QFont::Bold), parts.button);
    parts.extension = makeLabel(extension, textFont(11), parts.button);
    // The labels and the spinner cover the button, so they let mouse events through for it to
    // receive the clicks.
    for (QWidget* part :
         std::initializer_list<QWidget*>{parts.icon, parts.spinner, parts.title, parts.extension})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(parts.title);
    texts->addWidget(parts.extension);
    auto* row = new QHBoxLayout(parts.button);
    row->setContentsMargins(14, 5, 14, 5);
    row->setSpacing(10);
    row->addWidget(parts.icon);
    row->addWidget(parts.spinner);
    row->addLayout(texts, 1);
    body()->addWidget(parts.button);
    // The format is captured by value, because the parameter is gone by the time of a click.
    connect(parts.button, &QPushButton::clicked, this,
            [this, format] { Q_EMIT exportRequested(format); });
    return parts;
}

void ExportCard::setExporting(bool exporting) {
    // The loop copies each FormatButton, but the copies hold the same widget pointers, so the
    // changes reach the real widgets.
    for (const FormatButton& parts : {json_, lines_}) {
        parts.icon->setVisible(!exporting);
        parts.spinner->setVisible(exporting);
        parts.button->setEnabled(!exporting);
    }
    // Has to follow setEnabled, since the opacity is taken from the button's enabled state.
    recolor();
}

QList<QWidget*> ExportCard::focusChain() const {
    return {json_.button, lines_.button};
}

void ExportCard::retranslate() {
    setTexts(translate(QStringLiteral("storage_export_title")),
             translate(QStringLiteral("storage_export_sub")));
    json_.title->setText(translate(QStringLiteral("storage_export_json")));
    lines_.title->setText(translate(QStringLiteral("storage_export_qmv2")));
    // Runs after the titles are set, because it reads them back. The accessible name is the title,
    // a space and the extension, such as ".json".
    for (const FormatButton& parts : {json_, lines_})
        parts.button->setAccessibleName(parts.title->text() + QLatin1Char(' ') +
                                        parts.extension->text());
}

void ExportCard::recolor() {
    const Palette& p = activePalette();
    for (const FormatButton& parts : {json_, lines_}) {
        // The colours are set on the labels directly, so the disabled look is applied here as a
        // lower alpha. isEnabled is also false while a parent widget is disabled.
        const double opacity = parts.button->isEnabled() ? 1.0 : 0.35;
        setTextColor(parts.icon, withAlpha(p.accent, opacity));
        setTextColor(parts.title, withAlpha(p.text, opacity));
        setTextColor(parts.extension, withAlpha(p.mutedText, opacity));
    }
}
