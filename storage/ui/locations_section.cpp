/*
 * Switches between a spinner, a list of tiles and an empty notice, and passes the tiles' signals
 * on with their index. setLoading() clears the list and setLocations() builds it anew; the
 * position in `tiles_` equals the position in the given set, and this index is all that owner and
 * section exchange about a tile. The section changes no selection itself: the owner hears
 * toggleRequested() and answers with setTicked().
 */
#include "storage/ui/locations_section.h"

#include "i18n/translate.h"
#include "storage/ui/location_tile.h"
#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// `empty_` must be declared before `emptyIcon_` and `emptyText_`, which take it as their parent
// while the members are being initialised.
LocationsSection::LocationsSection(QWidget* parent)
    : QWidget(parent)
    , title_(makeLabel(QString(), textFont(16, QFont::Bold), this))
    , subtitle_(makeLabel(QString(), textFont(12), this))
    , spinner_(new BusySpinner(28, this))
    , empty_(new Card(this))
    , emptyIcon_(makeIconLabel(icons::storage, 28, empty_))
    , emptyText_(makeLabel(QString(), textFont(13), empty_))
    , tileColumn_(new QVBoxLayout)
    , addFolder_(makeButton(QString(), ButtonRole::Outline, this)) {
    setObjectName(QStringLiteral("locationsSection"));
    spinner_->setObjectName(QStringLiteral("locationsSpinner"));
    empty_->setObjectName(QStringLiteral("noStorage"));
    emptyText_->setObjectName(QStringLiteral("noStorageText"));
    addFolder_->setObjectName(QStringLiteral("addFolder"));
    pressOnEnter(addFolder_);
    subtitle_->setWordWrap(true);

    auto* emptyRow = new QHBoxLayout(empty_);
    emptyRow->setContentsMargins(18, 16, 18, 16);
    emptyRow->setSpacing(12);
    emptyRow->addWidget(emptyIcon_);
    emptyRow->addWidget(emptyText_, 1);

    tileColumn_->setSpacing(8);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addSpacing(8);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addWidget(empty_);
    column->addLayout(tileColumn_);
    column->addSpacing(4);
    column->addWidget(addFolder_, 0, Qt::AlignLeft);

    connect(addFolder_, &QPushButton::clicked, this, &LocationsSection::addFolderRequested);
    // The section starts out loading, so the empty notice does not show before a first result.
    setLoading();
    retranslate();
    recolor();
    onAppearanceChanged(this, [this] {
        retranslate();
        recolor();
    });
}

void LocationsSection::setLoading() {
    // The tiles are deleted at once: pointers got earlier from tiles() or focusChain() are invalid
    // afterwards.
    qDeleteAll(tiles_);
    tiles_.clear();
    spinner_->show();
    empty_->hide();
}

void LocationsSection::setLocations(const LocationSet& set) {
    // Clears the previous tiles; without it the new ones would be added below them and the indexes
    // would no longer match.
    setLoading();
    spinner_->hide();
    empty_->setVisible(set.locations.isEmpty());
    for (int i = 0; i < set.locations.size(); ++i) {
        auto* tile = new LocationTile(set.locations[i], this);
        // A new tile starts unticked, so a selected one fades in.
        tile->setTicked(set.selection.contains(i));
        // The index is captured by value and holds for this set only; a new set brings new tiles
        // and new connections.
        connect(tile, &LocationTile::toggleRequested, this,
                [this, i] { Q_EMIT toggleRequested(i); });
        connect(tile, &LocationTile::openRequested, this, [this, i] { Q_EMIT openRequested(i); });
        tileColumn_->addWidget(tile);
        tiles_.append(tile);
    }
}

QList<QWidget*> LocationsSection::focusChain() const {
    QList<QWidget*> chain;
    for (LocationTile* tile : tiles_)
        chain << tile << tile->openButton();
    chain << addFolder_;
    return chain;
}

void LocationsSection::setTicked(int index, bool ticked) {
    // An index without a tile is ignored, as after setLoading() has emptied the list.
    if (index >= 0 && index < tiles_.size())
        tiles_[index]->setTicked(ticked);
}

// The tiles are left out here and in recolor(), as each one follows appearance changes itself.
void LocationsSection::retranslate() {
    title_->setText(translate(QStringLiteral("storage_locations_title")));
    subtitle_->setText(translate(QStringLiteral("storage_locations_sub")));
    emptyText_->setText(translate(QStringLiteral("storage_no_media")));
    addFolder_->setText(translate(QStringLiteral("storage_add_folder")));
}

void LocationsSection::recolor() {
    const Palette& p = activePalette();
    setTextColor(title_, p.text);
    setTextColor(subtitle_, p.mutedText);
    setTextColor(emptyIcon_, p.mutedText);
    setTextColor(emptyText_, p.mutedText);
    // The icon is made with its colour, so a new palette needs a new icon.
    addFolder_->setIcon(glyphIcon(icons::createNewFolder, p.text, 18));
}
