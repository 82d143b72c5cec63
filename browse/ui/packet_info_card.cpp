/*
 * Lays out the facts of one packet as a two-column grid, label left and value right, with a thin
 * rule between rows. The constructor derives the values once and passes each through addRow, which
 * remembers the label with its translation key and names the value so that it can be found again.
 * retranslate sets the label texts, the text colours and the rule colours, at the end of the
 * constructor and on every appearance change, while the value texts stay as made.
 */
#include "browse/ui/packet_info_card.h"

#include "browse/packet_info.h"
#include "browse/ui/location_actions.h"
#include "i18n/translate.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* valueLabel(const QString& text, QWidget* parent) {
    auto* label = makeLabel(text, textFont(13), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lets the reader select a value, such as the id, and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget* locationButtons(const QStringList& paths, QWidget* screen, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const QString& path : paths) {
        auto* button = makeButton(locationDisplayName(path), ButtonRole::Outline, box);
        button->setObjectName(QStringLiteral("detailLocationButton"));
        button->setAccessibleName(button->text());
        setPlainToolTip(button, path);
        setButtonGlyph(button, icons::folder, [](const Palette& p) { return p.accent; });
        // The path is captured by value, as the list may be gone by the time of the click. With
        // `screen` as the context the connection ends when the screen does, so the captured
        // pointer is not used after that.
        QObject::connect(button, &QPushButton::clicked, screen,
                         [screen, path] { openLocationFrom(screen, path); });
        column->addWidget(button, 0, Qt::AlignRight);
    }
    return box;
}
} // namespace

PacketInfoCard::PacketInfoCard(const SeedPacket& packet, QWidget* screen, QWidget* parent)
    : Card(parent)
    , packet_(packet)
    , grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("packetInfoCard"));
    grid_->setContentsMargins(18, 8, 18, 8);
    grid_->setHorizontalSpacing(16);
    grid_->setVerticalSpacing(0);
    grid_->setColumnStretch(1, 1);
    addRow(QStringLiteral("detail_algo"), valueLabel(packet.algorithm, this));
    addRow(QStringLiteral("detail_kdf"), valueLabel(kdfSummary(packet), this));
    addRow(QStringLiteral("detail_created"), valueLabel(createdDatePart(packet), this));
    addRow(QStringLiteral("detail_id"), valueLabel(shortId(packet), this));
    // A packet without locations gets no such row; otherwise their number chooses the label's key.
    if (const QStringList paths = packetLocations(packet); !paths.isEmpty())
        addRow(locationsLabelKey(paths.size()), locationButtons(paths, screen, this));
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

void PacketInfoCard::addRow(const QString& key, QWidget* value) {
    // An empty grid already counts one row, so the first entry lands in row 1; the second puts its
    // rule in row 2 and its label in row 3.
    int row = grid_->rowCount();
    if (!labels_.isEmpty()) {
        auto* rule = new QWidget(this);
        rule->setFixedHeight(1);
        rules_.append(rule);
        grid_->addWidget(rule, row++, 0, 1, 2);
    }
    auto* label = makeLabel(QString(), textFont(13), this);
    label->setObjectName(key);
    // retranslate picks the value labels by this suffix. The box of location buttons gets it as
    // well but is no QLabel, so it is passed over there.
    value->setObjectName(key + QStringLiteral("_value"));
    labels_.append({key, label});
    grid_->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->addWidget(value, row, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid_->setRowMinimumHeight(row, 44);
}

void PacketInfoCard::retranslate() {
    const Palette& palette = activePalette();
    for (const auto& [key, label] : labels_) {
        label->setText(translate(key));
        setTextColor(label, palette.mutedText);
    }
    for (QLabel* value : findChildren<QLabel*>()) // value labels carry "_value" names
        if (value->objectName().endsWith(QStringLiteral("_value")))
            setTextColor(value, palette.text);
    for (QWidget* rule : rules_)
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(palette.border)));
}
