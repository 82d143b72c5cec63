#pragma once

#include "storage/storage_location.h"

#include <QAbstractButton>

class Badge;
class IconButton;
class QLabel;
class QVariantAnimation;

// One storage location: the kind's icon, the name in bold, the path in small monospace cut with
// an ellipsis, an open-folder button and a check box; a location that is not connected shows a
// crossed-out drive and an amber "not connected" pill beside its name; one whose packet folder
// is a link (or not a folder) shows a warning sign and a red "linked folder" pill. Clicking the
// tile (or Space while it has the focus) asks to toggle it; the owner decides and calls setTicked.
// A ticked tile has a stronger border and a tinted background, faded in and out over 200 ms.
class LocationTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit LocationTile(const StorageLocation& location, QWidget* parent = nullptr);

    void setTicked(bool ticked);
    bool isTicked() const { return ticked_; }
    QString path() const { return path_; }
    bool isConnected() const { return connected_; }
    bool isUnsafe() const { return unsafe_; }
    QWidget* openButton() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void toggleRequested();
    void openRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void retranslate();
    void recolor();

    QString path_;
    MediaType kind_;
    bool connected_;
    bool unsafe_;
    bool ticked_ = false;
    double tint_ = 0; // 0 = unticked look, 1 = ticked look
    QVariantAnimation* fade_;
    QLabel* icon_;
    QLabel* name_;
    Badge* absent_;
    QLabel* pathLabel_;
    IconButton* open_;
};
