/*
 * Compares the versions of one seed and shows each as a card with a button to keep it. setPacket()
 * stores the packet and hands over to retranslate(), which also runs on an appearance change and
 * rebuilds the cards from the stored packet. It first works out which fields differ anywhere in
 * the set, then passes that to versionCard() for the packet's own version and for the others. A
 * click only emits keepRequested; nothing is written here.
 */
#include "browse/ui/seed_versions_panel.h"

#include "browse/ui/icon_head.h"
#include "i18n/translate.h"
#include "storage/copy_health.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The locations that hold the packet's own version.
QStringList ownLocations(const SeedPacket& packet) {
    // A location counts as soon as one of the own version's files lies in its packet folder; the
    // order of foundInPaths is kept.
    const QStringList files = ownVersionFiles(packet);
    QStringList locations;
    for (const QString& location : packet.foundInPaths) {
        // The closing slash makes the prefix test stop at a whole folder name: without it "/a/p"
        // would also match "/a/p2/x.json".
        const QString folder = packetFolderOf(location) + QLatin1Char('/');
        if (std::any_of(files.begin(), files.end(),
                        [&](const QString& file) { return file.startsWith(folder); }))
            locations.append(location);
    }
    return locations;
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = makeLabel(text, textFont(13, QFont::Bold), parent);
    label->setObjectName(QStringLiteral("seedVersionField"));
    label->setWordWrap(true);
    // The text contains a label taken from the packet. QLabel's automatic format could read
    // something like "<b>x</b>" as markup and hide part of what tells the versions apart.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The packet with the label and date of one of its other versions.
SeedPacket versionOf(const SeedPacket& packet, const SeedVersion& version) {
    // Everything but the label and date stays that of the given packet, including its list of
    // other versions, so only those two fields tell the result apart from the original.
    SeedPacket other = packet;
    other.label = version.label;
    other.createdUtc = version.createdUtc;
    return other;
}
} // namespace

SeedVersionsPanel::SeedVersionsPanel(QWidget* parent)
    : QWidget(parent)
    , title_(makeLabel(QString(), textFont(15, QFont::Bold), this))
    , message_(makeLabel(QString(), textFont(13), this))
    , cards_(new QVBoxLayout) {
    setObjectName(QStringLiteral("seedVersionsPanel"));
    title_->setObjectName(QStringLiteral("seedVersionsTitle"));
    message_->setObjectName(QStringLiteral("seedVersionsMessage"));
    message_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(iconHead(icons::warning, Tone::Warning, title_, message_, this));
    cards_->setSpacing(10);
    column->addLayout(cards_);
    // Stays hidden until setPacket() brings a packet with other versions; an appearance change
    // before that finds an empty list and keeps it hidden.
    setVisible(false);
    onAppearanceChanged(this, [this] { retranslate(); });
}

void SeedVersionsPanel::setPacket(const SeedPacket& packet) {
    packet_ = packet;
    retranslate();
}

// The two differ flags describe the whole set, not this card, so the cards show the same fields
// and can be compared side by side. The own flag only selects the wording of the location line.
QWidget* SeedVersionsPanel::versionCard(const SeedPacket& version, const QStringList& locations,
                                        bool own, bool labelsDiffer, bool datesDiffer) {
    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("seedVersionCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    const Palette& palette = activePalette();
    QStringList fields;
    if (labelsDiffer)
        fields.append(translate(QStringLiteral("detail_version_label"),
                                {{QStringLiteral("label"), version.label}}));
    if (datesDiffer)
        fields.append(translate(QStringLiteral("detail_version_created"),
                                {{QStringLiteral("date"), version.createdUtc}}));
    for (const QString& field : std::as_const(fields)) {
        QLabel* label = fieldLabel(field, card);
        setTextColor(label, palette.text);
        column->addWidget(label);
    }
    const QString where = translate(own ? QStringLiteral("detail_version_where_own")
                                        : QStringLiteral("detail_version_where"),
                                    {{QStringLiteral("locations"), locationNames(locations)}});
    auto* whereLabel = makeLabel(where, textFont(12), card);
    whereLabel->setObjectName(QStringLiteral("seedVersionWhere"));
    whereLabel->setWordWrap(true);
    // Location names come from folder paths, so they too are shown literally.
    whereLabel->setTextFormat(Qt::PlainText);
    setTextColor(whereLabel, palette.mutedText);
    column->addWidget(whereLabel);
    auto* keep =
        makeButton(translate(QStringLiteral("detail_keep_version_btn")), ButtonRole::Outline, card);
    keep->setObjectName(QStringLiteral("keepThisVersion"));
    // The visible text is the same on every card; the added fields let a screen reader user tell
    // the buttons apart.
    keep->setAccessibleName(keep->text() + QStringLiteral(": ") +
                            fields.join(QStringLiteral(", ")));
    pressOnEnter(keep);
    column->addWidget(keep, 0, Qt::AlignLeft);
    // Captures a copy, since the argument can be a temporary from versionOf() that is gone long
    // before the click.
    connect(keep, &QPushButton::clicked, this, [this, version] { Q_EMIT keepRequested(version); });
    card->setAccessibleName(fields.join(QStringLiteral(", ")) + QStringLiteral(". ") + where);
    return card;
}

void SeedVersionsPanel::retranslate() {
    // takeAt() only detaches an item from the layout, so the card and its layout item are deleted
    // separately. The loop ends when the layout is empty and takeAt() returns null.
    while (QLayoutItem* item = cards_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    setVisible(!packet_.otherVersions.isEmpty());
    if (packet_.otherVersions.isEmpty())
        return;
    const Palette& palette = activePalette();
    title_->setText(translate(QStringLiteral("detail_versions_title")));
    message_->setText(translate(QStringLiteral("detail_versions_msg")));
    setTextColor(title_, palette.text);
    setTextColor(message_, palette.mutedText);
    // True when at least one other version satisfies the given test. If the labels are all "Main"
    // but one date differs, labelsDiffer is false and datesDiffer true, and the cards show dates
    // only.
    const auto differs = [this](auto field) {
        return std::any_of(packet_.otherVersions.begin(), packet_.otherVersions.end(),
                           [&](const SeedVersion& version) { return field(version); });
    };
    const bool labelsDiffer =
        differs([this](const SeedVersion& v) { return v.label != packet_.label; });
    const bool datesDiffer =
        differs([this](const SeedVersion& v) { return v.createdUtc != packet_.createdUtc; });
    // The packet's own version comes first, with its locations worked out from its files; the
    // other versions bring their own lists.
    cards_->addWidget(versionCard(packet_, ownLocations(packet_), true, labelsDiffer, datesDiffer));
    for (const SeedVersion& version : packet_.otherVersions)
        cards_->addWidget(versionCard(versionOf(packet_, version), version.locations, false,
                                      labelsDiffer, datesDiffer));
}
