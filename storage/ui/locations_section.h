#pragma once

#include "storage/location_discovery.h"

#include <QWidget>

class BusySpinner;
class Card;
class LocationTile;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The storage locations: heading and explanation, then a spinner while discovery runs, one tile
// per location, or "No storage detected"; under them the button that adds a folder.
class LocationsSection : public QWidget {
    Q_OBJECT
public:
    explicit LocationsSection(QWidget* parent = nullptr);

    void setLoading();
    // Replaces the tiles by one per location, ticked as selected.
    void setLocations(const LocationSet& set);
    void setTicked(int index, bool ticked);
    QList<LocationTile*> tiles() const { return tiles_; }
    // The focusable controls in Tab order: each tile and its open button, then the add button.
    QList<QWidget*> focusChain() const;

Q_SIGNALS:
    void toggleRequested(int index);
    void openRequested(int index);
    void addFolderRequested();

private:
    void retranslate();
    void recolor();

    QLabel* title_;
    QLabel* subtitle_;
    BusySpinner* spinner_;
    Card* empty_;
    QLabel* emptyIcon_;
    QLabel* emptyText_;
    QVBoxLayout* tileColumn_;
    QList<LocationTile*> tiles_;
    QPushButton* addFolder_;
};
