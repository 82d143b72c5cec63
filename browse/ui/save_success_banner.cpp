/*
 * Paints a rounded green panel and fills it with a heading and one row per selected location. The
 * paths are read once, while the object is constructed, and the rows are built from that list and
 * never rebuilt. Texts and theme colours are set apart from construction, in retranslate(), which
 * runs at the end of the constructor and again on an appearance change. It finds the row widgets
 * by their object names, so those names link the code that builds a row to the code that refreshes
 * it.
 */
#include "browse/ui/save_success_banner.h"

#include "browse/ui/icon_head.h"
#include "browse/ui/location_actions.h"
#include "i18n/translate.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/elided_label.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Called from the constructor's initializer list, where an exception would stop the whole banner
// from being built.
QStringList selectedPaths() {
    try {
        return selectedLocationPaths(services().get<PreferenceStore>());
    } catch (const std::exception&) {
        return {}; // the banner then lists no location
    }
}
} // namespace

SaveSuccessBanner::SaveSuccessBanner(QWidget* screen, QWidget* parent)
    : QWidget(parent)
    , paths_(selectedPaths())
    , title_(makeLabel(QString(), textFont(15, QFont::Bold), this))
    , subtitle_(makeLabel(QString(), textFont(13), this)) {
    setObjectName(QStringLiteral("saveSuccessBanner"));
    title_->setObjectName(QStringLiteral("saveSuccessTitle"));
    subtitle_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    column->addLayout(iconHead(icons::checkCircle, Tone::Success, title_, subtitle_, this));
    for (const QString& path : paths_)
        addLocationRow(path, screen);
    // Must come after the rows are added: it looks their widgets up among the children, and the
    // open buttons have no text until it has run.
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

// Appends to the layout that the constructor has already installed, so it cannot run before that.
void SaveSuccessBanner::addLocationRow(const QString& path, QWidget* screen) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* icon = makeIconLabel(icons::folder, 20, this);
    icon->setObjectName(QStringLiteral("saveSuccessFolderIcon"));
    auto* name = makeLabel(locationDisplayName(path), textFont(13, QFont::Bold), this);
    name->setObjectName(QStringLiteral("saveSuccessLocation"));
    auto* folder = new ElidedLabel(path + QLatin1Char('/') + packetFolderName, textFont(11), this);
    folder->setObjectName(QStringLiteral("saveSuccessPath"));
    setPlainToolTip(folder, folder->text());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(folder);
    auto* open = makeButton(QString(), ButtonRole::Outline, this);
    open->setObjectName(QStringLiteral("saveSuccessOpen"));
    setButtonGlyph(open, icons::folderOpen, [](const Palette& p) { return p.text; });
    // With the screen as context object, Qt drops the connection when the screen is destroyed, so
    // the lambda cannot run with a dangling pointer. The path is captured by value because the row
    // outlives this call.
    connect(open, &QPushButton::clicked, screen,
            [screen, path] { openLocationFrom(screen, path); });
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(open);
    // The cast is unchecked and relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void SaveSuccessBanner::retranslate() {
    const Palette& palette = activePalette();
    title_->setText(translate(QStringLiteral("detail_success")));
    subtitle_->setText(translate(QStringLiteral("detail_success_sub")));
    setTextColor(title_, palette.text);
    setTextColor(subtitle_, palette.mutedText);
    for (auto* label : findChildren<QLabel*>(QStringLiteral("saveSuccessLocation")))
        setTextColor(label, palette.text);
    for (auto* label : findChildren<QLabel*>(QStringLiteral("saveSuccessPath"))) {
        // Starts from the label's own palette, so only the text colour changes.
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, palette.mutedText);
        label->setPalette(colors);
    }
    for (auto* label : findChildren<QLabel*>(QStringLiteral("saveSuccessFolderIcon")))
        setTextColor(label, fixedColors::successGreen);
    for (auto* open : findChildren<QPushButton*>(QStringLiteral("saveSuccessOpen"))) {
        open->setText(translate(QStringLiteral("storage_open_folder")));
        open->setAccessibleName(open->text());
    }
    update();
}

void SaveSuccessBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(fixedColors::successGreen, 0.45), 1));
    painter.setBrush(withAlpha(fixedColors::successGreen, 0.08));
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the widget: at a width of 400 the path runs from 0.5 to 399.5 and the line fills the first
    // and last pixel columns.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
