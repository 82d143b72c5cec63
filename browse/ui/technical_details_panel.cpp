/*
 * Shows the packet's JSON in a read-only box that folds out below a clickable title row. A click
 * on the header calls setExpanded, which starts two animations: one turns the arrow, the other
 * fades the box through its opacity effect. expanded_ is the state both follow, and the box is
 * hidden only when a closing fade has run to its end. The box takes its height from the text
 * layout.
 */
#include "browse/ui/technical_details_panel.h"

#include "browse/ui/browse_icons.h"
#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr int turnMs = 200;
constexpr int fadeMs = 250;
constexpr int boxPadding = 8;

// The clickable title row: the text at the left, an arrow at the right turned by `angle`.
class DisclosureHeader : public QAbstractButton {
public:
    explicit DisclosureHeader(QWidget* parent)
        : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(44);
    }
    void setAngle(double angle) {
        angle_ = angle;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Palette& palette = activePalette();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hasFocus() ? palette.accent : palette.border, hasFocus() ? 2 : 1));
        p.setBrush(palette.surface);
        // Drawn one pixel inside the edge, so the outer half of the 2-pixel focus border is not
        // cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        p.setFont(textFont(13, QFont::Bold));
        p.setPen(palette.text);
        p.drawText(rect().adjusted(16, 0, -44, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        // The origin moves to the arrow's centre before the rotation, so the arrow turns in place.
        // Its 24-pixel square spans 38 to 14 pixels from the right edge, and the text above stops
        // at 44, clear of it.
        p.translate(width() - 26, height() / 2.0);
        p.rotate(angle_);
        p.setFont(iconFont(22));
        p.setPen(palette.mutedText);
        p.drawText(QRectF(-12, -12, 24, 24), Qt::AlignCenter, icons::text(browseIcons::expandMore));
    }
    // Makes Enter work like a click; the base class handles the space bar.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }

private:
    double angle_ = 0;
};
} // namespace

TechnicalDetailsPanel::TechnicalDetailsPanel(const QString& prettyJson, QWidget* parent)
    : QWidget(parent)
    , header_(new DisclosureHeader(this))
    , box_(new QTextEdit(this))
    , boxOpacity_(new QGraphicsOpacityEffect(box_))
    , turn_(new QVariantAnimation(this))
    , fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("technicalDetailsPanel"));
    header_->setObjectName(QStringLiteral("technicalDetailsHeader"));
    header_->setCheckable(true);
    box_->setObjectName(QStringLiteral("technicalDetailsText"));
    box_->setReadOnly(true);
    box_->setPlainText(prettyJson);
    box_->setFont(textFont(12));
    box_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box_->setGraphicsEffect(boxOpacity_);
    box_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(header_);
    layout->addWidget(box_);

    turn_->setDuration(turnMs);
    fade_->setDuration(fadeMs);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
        static_cast<DisclosureHeader*>(header_)->setAngle(angle.toDouble());
    });
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& opacity) { boxOpacity_->setOpacity(opacity.toDouble()); });
    // Reads expanded_ when the fade ends, not when it began. Stopping a fade midway does not emit
    // finished, so reopening during a closing fade leaves the box visible.
    connect(fade_, &QVariantAnimation::finished, this, [this] { box_->setVisible(expanded_); });
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
    // The box grows with its text (rewrapped at every width), so it never scrolls.
    connect(box_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [this](const QSizeF& size) {
                // Rounded up so that the last line is not cut: a text height of 200.4 with a frame
                // width of 1 gives 201 + 16 + 2 = 219.
                box_->setFixedHeight(static_cast<int>(std::ceil(size.height())) + 2 * boxPadding +
                                     2 * box_->frameWidth());
            });
    repaint();
    onAppearanceChanged(this, [this] { repaint(); });
}

void TechnicalDetailsPanel::setExpanded(bool expanded) {
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    // A click has already toggled the header by itself; this brings it in line when setExpanded is
    // called from elsewhere. setChecked emits no clicked signal, so it does not lead back here.
    header_->setChecked(expanded);
    const auto animate = [](QVariantAnimation* animation, double from, double to) {
        animation->stop();
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->start();
    };
    animate(turn_, expanded ? 0.0 : 180.0, expanded ? 180.0 : 0.0);
    // Goes on from the opacity now shown: closing 100 ms into the 250 ms opening starts at 0.4. A
    // hidden box counts as 0, whatever its effect holds, since Qt's opacity effect begins at 0.7.
    // Visibility must therefore be read before show() below.
    animate(fade_, boxOpacity_->opacity() * (box_->isVisible() ? 1 : 0), expanded ? 1.0 : 0.0);
    if (expanded)
        box_->show();
}

// Hides QWidget::repaint for calls on this class: it renews texts and colours, and does not force
// an immediate paint.
void TechnicalDetailsPanel::repaint() {
    const QString title = translate(QStringLiteral("detail_tech"));
    header_->setText(title);
    header_->setAccessibleName(title);
    box_->setAccessibleName(title);
    const Palette& palette = activePalette();
    // The padding is the same constant that the height calculation uses; if the two differed, the
    // box would no longer fit its text.
    box_->setStyleSheet(
        QStringLiteral("QTextEdit { background: %1; color: %2; border: 1px solid "
                       "%3; border-radius: 10px; padding: %4px; }")
            .arg(cssColor(palette.surface), cssColor(palette.text), cssColor(palette.border))
            .arg(boxPadding));
    // The header picks its colours while painting, so it must be drawn again when only the palette
    // has changed.
    header_->update();
}
