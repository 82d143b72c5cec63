/*
 * Puts one packet on a page of two columns under a top bar, and carries out what its buttons ask
 * for: copy, decrypt, rehearse, transcribe, export and delete. Construction goes from the bar to
 * buildPage() and only then to retranslate(), because the column builders create captions and
 * buttons blank and enter them with their translation keys in sections_ and buttons_.
 * retranslate() fills these in, and runs again at every change of appearance. The FileLayer is
 * held by address, so it must outlive the screen.
 */
#include "browse/ui/seed_detail_screen.h"

#include "browse/packet_info.h"
#include "browse/ui/conflict_panel.h"
#include "browse/ui/copy_health_panel.h"
#include "browse/ui/packet_deletion.h"
#include "browse/ui/packet_info_card.h"
#include "browse/ui/packet_qr_panel.h"
#include "browse/ui/password_check_status.h"
#include "browse/ui/save_success_banner.h"
#include "browse/ui/sheet_export_flow.h"
#include "browse/ui/technical_details_panel.h"
#include "browse/ui/transcription_panel.h"
#include "i18n/translate.h"
#include "platform/clipboard.h"
#include "platform/service_registry.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {
constexpr int widestPage = 1000;
constexpr auto copiedDuration = std::chrono::seconds(2);
constexpr auto deleteErrorDuration = std::chrono::seconds(4);

// A plain function, because the button helper in rightColumn() takes the glyph colour as a
// function pointer. Passing a function and not a colour leaves the choice open until a palette is
// given.
QColor onAccent(const Palette&) {
    return fixedColors::onAccent;
}
QColor ofText(const Palette& p) {
    return p.text;
}
} // namespace

SeedDetailScreen::SeedDetailScreen(const SeedPacket& packet, bool justCreated, FileLayer& files,
                                   QWidget* parent)
    : QWidget(parent)
    , packet_(packet)
    , files_(&files)
    , bar_(new TopBar(detailTitle(packet), this)) {
    setObjectName(QStringLiteral("seedDetailScreen"));
    bar_->setBackAction([this] { navigator().close(this); });
    // Made after the back arrow, so that Tab reaches it second, as the bar reads.
    delete_ = new QToolButton(bar_);
    delete_->setObjectName(QStringLiteral("detailDelete"));
    delete_->setText(icons::text(icons::deleteForever));
    delete_->setFont(iconFont(22));
    delete_->setAutoRaise(true);
    delete_->setCursor(Qt::PointingHandCursor);
    delete_->setFocusPolicy(Qt::StrongFocus);
    // By default a focused QToolButton reacts to Space but not to Enter.
    pressOnEnter(delete_);
    bar_->addAction(delete_);
    connect(delete_, &QToolButton::clicked, this, &SeedDetailScreen::askDelete);

    buildPage(layOutBarAndPage(this, bar_), justCreated);
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

void SeedDetailScreen::buildPage(QWidget* content, bool justCreated) {
    content->setMaximumWidth(widestPage);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // The banner appears only when the caller says that the packet was just created, and the
    // conflict panel only if the packet lists conflicting files. Both span the page above the two
    // columns.
    if (justCreated)
        column->addWidget(new SaveSuccessBanner(this, content));
    if (!packet_.conflictFiles.isEmpty())
        column->addWidget(new ConflictPanel(packet_, content));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    // Top alignment keeps each column at its own height; without it the shorter one would be
    // stretched to match the longer. The equal factors share the width evenly.
    columns->addWidget(leftColumn(content), 1, Qt::AlignTop);
    columns->addWidget(rightColumn(content), 1, Qt::AlignTop);
    column->addLayout(columns);
    column->addStretch();
}

QWidget* SeedDetailScreen::leftColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("detailLeftColumn"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new PacketInfoCard(packet_, this, box));
    auto* qrLabel = makeLabel(QString(), textFont(11, QFont::Bold), box);
    // Without this entry the caption would stay blank, as retranslate() reaches it only through
    // sections_.
    sections_.append({QStringLiteral("detail_qr_label"), qrLabel});
    column->addSpacing(8);
    column->addWidget(qrLabel);
    column->addWidget(new PacketQrPanel(packet_, box), 0, Qt::AlignLeft);
    return box;
}

QWidget* SeedDetailScreen::rightColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("detailRightColumn"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Creates a button without text and enters it in buttons_ for retranslate(). Where it goes on
    // the page is decided by the layout calls further down.
    const auto button = [&](const char* key, ButtonRole role, char16_t icon,
                            QColor (*color)(const Palette&), const char* name) {
        auto* made = makeButton(QString(), role, box);
        made->setObjectName(QString::fromLatin1(name));
        setButtonGlyph(made, icon, color);
        buttons_.append({QString::fromLatin1(key), made});
        return made;
    };
    auto* copy = button("detail_copy_json", ButtonRole::Outline, icons::contentCopy, ofText,
                        "detailCopyJson");
    auto* decrypt = button("detail_decrypt_btn", ButtonRole::Accent, icons::lockOpen, onAccent,
                           "detailDecrypt");
    auto* rehearse =
        button("rehearsal_btn", ButtonRole::Outline, icons::key, ofText, "detailRehearsal");
    auto* transcribe = button("transcript_btn", ButtonRole::Outline, icons::historyEdu, ofText,
                              "detailTranscription");
    // Qt's default Tab order follows creation, so a panel made at this point comes between the
    // transcription button and the export buttons, as it does on the page.
    auto* transcription = new TranscriptionPanel(packet_, box);
    auto* html = button("export_html_btn", ButtonRole::Outline, icons::code, ofText, "exportHtml");
    auto* pdf = button("export_pdf_btn", ButtonRole::Outline, icons::document, ofText, "exportPdf");
    auto* exportLabel = makeLabel(QString(), textFont(11, QFont::Bold), box);
    sections_.append({QStringLiteral("export_section"), exportLabel});
    auto* exports = new QHBoxLayout;
    exports->setSpacing(10);
    exports->addWidget(html, 1);
    exports->addWidget(pdf, 1);

    column->addWidget(copy);
    column->addWidget(decrypt);
    column->addSpacing(8);
    column->addWidget(new PasswordCheckStatus(packet_.id, box));
    column->addWidget(rehearse);
    column->addWidget(transcribe);
    column->addWidget(transcription);
    column->addSpacing(8);
    column->addWidget(exportLabel);
    column->addLayout(exports);
    column->addSpacing(8);
    column->addWidget(new CopyHealthPanel(packet_, *files_, box));
    column->addSpacing(8);
    column->addWidget(new TechnicalDetailsPanel(packetJsonPretty(packet_), box));

    connect(copy, &QPushButton::clicked, this, &SeedDetailScreen::copyJson);
    connect(decrypt, &QPushButton::clicked, this, [this] { navigator().openDecrypt(packet_); });
    connect(rehearse, &QPushButton::clicked, this,
            [this] { navigator().openPasswordRehearsal(packet_); });
    // Unlike decrypting and rehearsing, which go through the navigator, this opens a panel that is
    // already on the page.
    connect(transcribe, &QPushButton::clicked, transcription, &TranscriptionPanel::open);
    connect(html, &QPushButton::clicked, this,
            [this] { exportSheet(this, packet_, SheetKind::Html, *files_); });
    connect(pdf, &QPushButton::clicked, this,
            [this] { exportSheet(this, packet_, SheetKind::Pdf, *files_); });
    return box;
}

void SeedDetailScreen::copyJson() {
    // Copies the same text that the technical details panel is given, not the compact form that
    // goes into the QR code.
    services().get<Clipboard>().writeText(packetJsonPretty(packet_));
    showFloatingMessage(this, MessageKind::Success, translate(QStringLiteral("detail_json_copied")),
                        copiedDuration);
}

void SeedDetailScreen::askDelete() {
    ConfirmRequest request;
    request.icon = icons::deleteForever;
    request.iconTone = Tone::Error;
    request.title = translate(QStringLiteral("detail_delete_title"));
    request.message =
        translate(QStringLiteral("detail_delete_msg"), {{QStringLiteral("label"), packet_.label}});
    request.understandText = translate(QStringLiteral("detail_delete_understand"));
    request.cancelText = translate(QStringLiteral("detail_cancel"));
    request.confirmText = translate(QStringLiteral("detail_delete_btn"));
    request.confirmRole = ButtonRole::Red;
    request.holdOnConfirm = true; // open, without a progress sign, until the files are gone
    // askConfirmation() returns the dialog only after the callback has been built, so the callback
    // gets a shared holder that the assignment below fills. The QPointer inside does not own the
    // dialog and turns null when the dialog is destroyed.
    auto dialog = std::make_shared<QPointer<ConfirmDialog>>();
    *dialog = askConfirmation(this, request, [this, dialog](bool yes) {
        if (!yes)
            return;
        deletePacketOnWorker(this, files_, packet_, [this, dialog](bool deleted) {
            // If the dialog is gone by the time the deletion reports back, nothing more happens
            // here. Otherwise the screen closes whether or not the deletion succeeded, and only a
            // failure is followed by a message.
            if (!*dialog)
                return;
            (*dialog)->finish();
            // The message outlives this screen: it goes to the window below.
            QWidget* below = window();
            // Closing comes after window() has been read, as this screen may no longer belong to
            // that window afterwards.
            navigator().close(this);
            if (!deleted)
                showFloatingMessage(below, MessageKind::Warning,
                                    translate(QStringLiteral("seeds_delete_error")),
                                    deleteErrorDuration);
        });
    });
}

void SeedDetailScreen::retranslate() {
    const Palette& palette = activePalette();
    for (const auto& [key, button] : buttons_) {
        button->setText(translate(key));
        button->setAccessibleName(button->text());
    }
    for (const auto& [key, label] : sections_) {
        label->setText(translate(key));
        setTextColor(label, palette.mutedText);
    }
    // The button shows only a glyph, so its meaning is put in words by the tooltip and, for screen
    // readers, by the accessible name.
    const QString deleteText = translate(QStringLiteral("delete"));
    delete_->setToolTip(deleteText);
    delete_->setAccessibleName(deleteText);
    setTextColor(delete_, palette.error);
}
