/*
 * Derives the look of the drop target from two flags, draggingOver_ and importing_, and turns
 * clicks and keys into signals; no file is opened here. The setters and the focus handlers end in
 * refresh, which sets icon, texts, colors, cursor and highlight anew, so no caller has to know
 * which part changed. importing_ wins: the setters keep the two flags from being true together,
 * and activated is not emitted while it is set. The owner answers the signals and reports back
 * through the setters.
 */
#include "storage/ui/import_zone.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ImportZone::ImportZone(QWidget* parent)
    : Card(parent)
    , icon_(makeIconLabel(icons::upload, 30, this))
    , spinner_(new BusySpinner(28, this))
    , title_(makeLabel(QString(), textFont(14, QFont::Bold), this))
    , hint_(makeLabel(QString(), textFont(11), this))
    , cancel_(makeButton(QString(), ButtonRole::Outline, this)) {
    setObjectName(QStringLiteral("importZone"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    title_->setObjectName(QStringLiteral("importZoneTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignCenter);
    spinner_->hide();
    cancel_->setObjectName(QStringLiteral("importCancel"));
    connect(cancel_, &QPushButton::clicked, this, &ImportZone::cancelRequested);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 18, 16, 18);
    column->setSpacing(6);
    column->addStretch();
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    column->addWidget(title_);
    column->addWidget(hint_);
    column->addWidget(cancel_, 0, Qt::AlignHCenter);
    column->addStretch();
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
}

// A drag over the zone during an import leaves the flag false: the spinner stays, and neither the
// drop text nor the thick frame appears.
void ImportZone::setDraggingOver(bool draggingOver) {
    draggingOver_ = draggingOver && !importing_;
    refresh();
}

void ImportZone::setImporting(bool importing) {
    importing_ = importing;
    if (importing)
        draggingOver_ = false;
    refresh();
}

QString ImportZone::title() const {
    return title_->text();
}

void ImportZone::refresh() {
    const Palette& p = activePalette();
    icon_->setText(icons::text(draggingOver_ ? icons::download : icons::upload));
    icon_->setVisible(!importing_);
    spinner_->setVisible(importing_);
    cancel_->setVisible(importing_);
    cancel_->setText(translate(QStringLiteral("scan_cancel")));
    title_->setText(translate(draggingOver_ ? QStringLiteral("storage_drop_here")
                                            : QStringLiteral("storage_import_file")));
    setTextColor(icon_, p.accent);
    setTextColor(title_, p.text);
    setTextColor(hint_, p.mutedText);
    setAccessibleName(translate(QStringLiteral("storage_import_file")));
    hint_->setText(translate(QStringLiteral("storage_import_hint")));
    setAccessibleDescription(hint_->text());
    setHighlighted(draggingOver_ || hasFocus());
    setCursor(importing_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void ImportZone::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the tint lies over its surface. The labels stay clear
    // of it, since Qt paints children after their parent.
    Card::paintEvent(event);
    if (!draggingOver_)
        return;
    // Dragged over: a thicker accent frame and a tint, so it reads apart from mere focus.
    const Palette& p = activePalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(p.accent, 2.5));
    painter.setBrush(withAlpha(p.accent, 0.10));
    // The inset of 1.25 is half the pen width of 2.5. A stroke is centred on its path, so without
    // the inset the outer half of the frame would be cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25), 16, 16);
}

// Acts on release and only inside the zone, so a press can be taken back by moving off before
// letting go.
void ImportZone::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        !importing_)
        Q_EMIT activated();
}

void ImportZone::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // These keys are consumed during an import too, though they then do nothing, so that they do
    // not travel on to a parent widget. Other keys keep the base handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (!importing_)
            Q_EMIT activated();
        return;
    }
    Card::keyPressEvent(event);
}

// hasFocus() already gives the new state when the focus events arrive, so refresh can read the
// highlight from it.
void ImportZone::focusInEvent(QFocusEvent* event) {
    Card::focusInEvent(event);
    refresh();
}

void ImportZone::focusOutEvent(QFocusEvent* event) {
    Card::focusOutEvent(event);
    refresh();
}
