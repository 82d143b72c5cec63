/*
 * Builds a tinted panel once from the packet's two file lists and does not keep the packet, so
 * later changes to it do not show. Labels whose text is translated start out empty; retranslate
 * fills them and sets the colours, at the end of construction and again on each appearance change.
 * The labels made per file are not stored in members, so retranslate looks them up among the
 * panel's children.
 */
#include "browse/ui/conflict_panel.h"

#include "browse/packet_info.h"
#include "browse/ui/icon_head.h"
#include "i18n/translate.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/elided_label.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/section_label.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ConflictPanel::ConflictPanel(const SeedPacket& packet, QWidget* parent)
    : QWidget(parent)
    , title_(makeLabel(QString(), textFont(15, QFont::Bold), this))
    , message_(makeLabel(QString(), textFont(13), this))
    , thisFiles_(new SectionLabel(QString(), this))
    , otherFiles_(new SectionLabel(QString(), this)) {
    setObjectName(QStringLiteral("conflictPanel"));
    title_->setObjectName(QStringLiteral("conflictTitle"));
    message_->setObjectName(QStringLiteral("conflictMessage"));
    message_->setWordWrap(true);
    thisFiles_->setObjectName(QStringLiteral("conflictThisFiles"));
    otherFiles_->setObjectName(QStringLiteral("conflictOtherFiles"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    column->addLayout(iconHead(icons::error, Tone::Error, title_, message_, this));
    addFiles(thisFiles_, packet.seedFiles, QStringLiteral("conflictThisFile"));
    addFiles(otherFiles_, packet.conflictFiles, QStringLiteral("conflictOtherFile"));
    // Has to follow both addFiles calls: the lookup in retranslate colours only the file labels
    // that already exist.
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

void ConflictPanel::addFiles(SectionLabel* title, const QStringList& files,
                             const QString& pathName) {
    // The cast holds because the constructor installs a QVBoxLayout before it calls addFiles.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addSpacing(4);
    column->addWidget(title);
    for (const QString& file : files) {
        auto* name = makeLabel(locationDisplayName(locationOfPacketFile(file)),
                               textFont(13, QFont::Bold), this);
        // Both lists share this name, so one lookup in retranslate reaches the location labels of
        // either.
        name->setObjectName(QStringLiteral("conflictFileLocation"));
        column->addWidget(name);
        auto* path = new ElidedLabel(file, textFont(11), this);
        path->setObjectName(pathName);
        setPlainToolTip(path, file);
        column->addWidget(path);
    }
}

void ConflictPanel::retranslate() {
    const Palette& palette = activePalette();
    title_->setText(translate(QStringLiteral("detail_conflict_title")));
    message_->setText(translate(QStringLiteral("detail_conflict_msg")));
    thisFiles_->setText(translate(QStringLiteral("detail_conflict_this")));
    otherFiles_->setText(translate(QStringLiteral("detail_conflict_other")));
    setTextColor(title_, palette.text);
    setTextColor(message_, palette.mutedText);
    for (auto* label : findChildren<QLabel*>(QStringLiteral("conflictFileLocation")))
        setTextColor(label, palette.text);
    // Searched by type alone, since the path labels carry a different name in each list; an
    // ElidedLabel added to the panel for another purpose would be muted too.
    for (auto* label : findChildren<ElidedLabel*>())
        setTextColor(label, palette.mutedText);
    update();
}

void ConflictPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red = activePalette().error;
    painter.setPen(QPen(withAlpha(red, 0.45), 1));
    painter.setBrush(withAlpha(red, 0.08));
    // The 1-wide pen is centred on the outline, so half a unit of inset keeps the whole stroke
    // inside: at width 200 the outline runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
