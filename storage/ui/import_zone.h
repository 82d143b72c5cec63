#pragma once

#include "ui/card.h"

class BusySpinner;
class QLabel;
class QPushButton;

// The drop target of the import card: an icon, a title and the kinds of file it reads (backups,
// packet files, photos and scans of a sheet, PDF sheets). Idle it
// offers "Import a file" with an upload icon; while files are dragged over it, "Drop the file
// here" with a download icon and a highlighted frame; while importing, a spinner in place of the
// icon and a Cancel button under it, and it cannot be activated. A click, or Enter or Space while
// it has the focus, asks for the file picker.
class ImportZone : public Card {
    Q_OBJECT
public:
    explicit ImportZone(QWidget* parent = nullptr);

    void setDraggingOver(bool draggingOver);
    bool isDraggingOver() const { return draggingOver_; }
    void setImporting(bool importing);
    bool isImporting() const { return importing_; }
    QString title() const;

Q_SIGNALS:
    void activated();
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();

    bool draggingOver_ = false;
    bool importing_ = false;
    QLabel* icon_;
    BusySpinner* spinner_;
    QLabel* title_;
    QLabel* hint_;
    QPushButton* cancel_;
};
