#include "browse/ui/packet_qr_panel.h"

#include "browse/ui/qr_code_view.h"
#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/badge.h"

#include <QVBoxLayout>

namespace {
constexpr int side = 220;
constexpr int quietMargin = 10;
} // namespace

PacketQrPanel::PacketQrPanel(const SeedPacket& packet, QWidget* parent)
    : QWidget(parent)
    , code_(new QrCodeView(encodeQr(packetJsonText(packet).toUtf8()), side, quietMargin, this))
    , badge_(new Badge(QString(), Tone::Accent, this)) {
    setObjectName(QStringLiteral("packetQrPanel"));
    code_->setObjectName(QStringLiteral("packetQrCode"));
    badge_->setObjectName(QStringLiteral("packetQrBadge"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(code_, 0, Qt::AlignHCenter);
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void PacketQrPanel::refresh() {
    code_->setColors(themeQrColors());
    code_->setAccessibleName(translate(QStringLiteral("detail_qr_label")));
    badge_->setText(translate(QStringLiteral("detail_qr_compat")));
}
