/*
 * Turns a packet's JSON into a QR code once, at construction, and keeps a badge under it that says
 * what it is or why there is none. Whether code_ exists is settled there for good: refresh() takes
 * a null code_ to mean that the text did not fit, so it must first run after the code has been
 * made.
 */
#include "browse/ui/packet_qr_panel.h"

#include "browse/sheet_common.h"
#include "browse/ui/qr_code_view.h"
#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/badge.h"

#include <QVBoxLayout>

#include <optional>

namespace {
constexpr int side = 220;
constexpr int quietMargin = 10;

// Nothing for a packet whose text is too long for any QR code (a label of thousands of
// characters): the panel then says so instead of drawing a code.
std::optional<QrMatrix> qrOf(const SeedPacket& packet) {
    // Only a SheetError counts as "no code"; any other exception passes on through the
    // constructor.
    try {
        return encodeQr(packetJsonUtf8(packet));
    } catch (const SheetError&) {
        return std::nullopt;
    }
}
} // namespace

PacketQrPanel::PacketQrPanel(const SeedPacket& packet, QWidget* parent)
    : QWidget(parent)
    , badge_(new Badge(QString(), Tone::Accent, this)) {
    setObjectName(QStringLiteral("packetQrPanel"));
    badge_->setObjectName(QStringLiteral("packetQrBadge"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (std::optional<QrMatrix> matrix = qrOf(packet)) {
        code_ = new QrCodeView(std::move(*matrix), side, quietMargin, this);
        code_->setObjectName(QStringLiteral("packetQrCode"));
        column->addWidget(code_, 0, Qt::AlignHCenter);
    }
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

void PacketQrPanel::refresh() {
    if (!code_) {
        badge_->setTone(Tone::Warning);
        badge_->setText(translate(QStringLiteral("detail_qr_too_long")));
        return;
    }
    // The view reads the theme only when it is built, so later colours have to be pushed to it
    // from here.
    code_->setColors(themeQrColors());
    code_->setAccessibleName(translate(QStringLiteral("detail_qr_label")));
    badge_->setText(translate(QStringLiteral("detail_qr_compat")));
}
