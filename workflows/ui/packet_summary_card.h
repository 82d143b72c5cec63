#pragma once

#include "ui/card.h"
#include "vault/seed_packet.h"

class QLabel;
class QToolButton;

// The packet being decrypted: a lock icon, its label (or "Untitled seed") and, in monospace, its
// algorithm and thousands of iterations ("AES-256-GCM • 600k iter"). A pasted packet also gets a
// close button at the right end.
class PacketSummaryCard : public Card {
    Q_OBJECT
public:
    explicit PacketSummaryCard(QWidget* parent = nullptr);

    void setPacket(const SeedPacket& packet, bool closable);
    QToolButton* closeButton() const { return close_; }

Q_SIGNALS:
    void closeRequested();

private:
    void refresh();

    SeedPacket packet_;
    QLabel* label_;
    QLabel* details_;
    QToolButton* close_;
};
