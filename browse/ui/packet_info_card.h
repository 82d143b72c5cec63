#pragma once

#include "ui/card.h"
#include "vault/seed_packet.h"

class QGridLayout;
class QLabel;

// The packet's algorithm, key derivation, date and short Id, one row each, and a last row with
// one button per location that holds it (opening that folder).
class PacketInfoCard : public Card {
    Q_OBJECT
public:
    // `screen` shows the message when a folder cannot be opened.
    PacketInfoCard(const SeedPacket& packet, QWidget* screen, QWidget* parent = nullptr);

private:
    void addRow(const QString& key, QWidget* value);
    void retranslate();

    SeedPacket packet_;
    QGridLayout* grid_;
    QList<QPair<QString, QLabel*>> labels_; // translation key, label
    QList<QWidget*> rules_;
};
