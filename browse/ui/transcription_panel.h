#pragma once

#include "vault/seed_packet.h"

#include <QWidget>

class NoticeBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextField;

// Compares a hand copy of the sheet's text block, as the user types or pastes it, with the
// packet, line by line. Nothing is stored; the field is emptied when the panel closes and when
// the application locks.
class TranscriptionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TranscriptionPanel(const SeedPacket& packet, QWidget* parent = nullptr);
    ~TranscriptionPanel() override;

    // Shows the panel with an empty field and gives it the focus.
    void open();
    // Empties the field and hides the panel.
    void close();

    TextField* field() const { return field_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void compare();
    void refresh();
    QWidget* lineRow(const QString& text, bool matches);

    SeedPacket packet_;
    QLabel* title_;
    QLabel* intro_;
    TextField* field_;
    NoticeBox* allMatch_;
    NoticeBox* toFix_;
    QWidget* lines_;
    QVBoxLayout* linesLayout_;
    QPushButton* closeButton_;
};
