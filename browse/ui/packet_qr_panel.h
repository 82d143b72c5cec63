#pragma once

#include "vault/seed_packet.h"

#include <QWidget>

class Badge;
class QrCodeView;

// The packet's compact JSON as a QR code in the theme's colours, 220 pixels with a 10-pixel
// quiet margin, and an "Encrypted packet" badge below it.
class PacketQrPanel : public QWidget {
    Q_OBJECT
public:
    explicit PacketQrPanel(const SeedPacket& packet, QWidget* parent = nullptr);

    const QrCodeView& code() const { return *code_; }

private:
    void refresh();

    QrCodeView* code_;
    Badge* badge_;
};
