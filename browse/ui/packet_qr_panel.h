#pragma once

#include "vault/seed_packet.h"

#include <QWidget>

class Badge;
class QrCodeView;

// The packet's compact JSON as a QR code in the theme's colours, 220 pixels with a 10-pixel
// quiet margin, and an "Encrypted packet" badge below it. A packet too long for a QR code gets
// an amber badge that says so, and no code.
class PacketQrPanel : public QWidget {
    Q_OBJECT
public:
    explicit PacketQrPanel(const SeedPacket& packet, QWidget* parent = nullptr);

private:
    void refresh();

    QrCodeView* code_ = nullptr;
    Badge* badge_;
};
