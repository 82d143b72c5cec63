/*
 * Lays out and paints list items as cards, with positions worked out from the fonts and the item
 * rectangle. sizeHint() and paint() both go through textWidth(), cardText() and contentHeight(),
 * so the height a row asks for matches the lines later drawn in it; a change to the order or
 * spacing in paint() needs the same change in contentHeight(). An item rectangle includes the gap
 * below its card, which paint() and deleteButtonRect() cut off again.
 */
#include "browse/ui/seed_card.h"

#include "browse/ui/copy_badge.h"
#include "browse/ui/seed_list_model.h"
#include "i18n/translate.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
constexpr int gap = 10; // between two cards
constexpr int padding = 16;
constexpr int lockSide = 44;
constexpr int deleteSide = 32;
constexpr int lineGap = 4;
constexpr int radius = 14;
const QString badgeText = QStringLiteral("AES-256");

QFont labelFont() {
    return textFont(15, QFont::Bold);
}
QFont detailFont() {
    return textFont(12);
}
QFont badgeFont() {
    return textFont(11, QFont::Bold);
}

// `text` broken into at most `maxLines` lines of `width`, the last one elided.
QStringList linesOf(const QString& text, const QFont& font, int width, int maxLines) {
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    QStringList lines;
    layout.beginLayout();
    // A line's width must be set before the next line is created, since it decides where that one
    // starts. On the last allowed line all the remaining text goes to elidedText(), which shortens
    // it only if it does not fit: with two lines at most, the second pass does this.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines.append(
                QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QRect badgeRect(const QRect& card) {
    const QFontMetrics metrics(badgeFont());
    // Only the left edge of this rectangle is used. The delete button's place stays reserved even
    // while it is invisible, so the badge does not move as the button fades in.
    const QRect deleteRect = SeedCard::deleteButtonRect(card);
    const int width = metrics.horizontalAdvance(badgeText) + 16;
    const int height = metrics.height() + 6;
    return {deleteRect.left() - 8 - width, card.center().y() - height / 2, width, height};
}

// The room between the padlock and the badge. In a card 600 wide at x 0 the delete button starts
// at 552; a badge 66 wide then starts at 478, and the text gets 478 - 12 - 74 = 392 pixels.
int textWidth(const QRect& card) {
    return badgeRect(card).left() - 12 - (card.left() + padding + lockSide + 14);
}

struct CardText {
    QStringList label;
    QString date;
    QStringList location;
    QString passwordCheck;
    bool remind = false;
};

CardText cardText(const QModelIndex& index, int width) {
    const QString location = index.data(SeedListModel::LocationRole).toString();
    // The detail lines that follow an icon are 18 pixels narrower, the same 18 by which paint()
    // shifts their text to the right.
    return {linesOf(index.data(Qt::DisplayRole).toString(), labelFont(), width, 2),
            index.data(SeedListModel::DateRole).toString(),
            location.isEmpty() ? QStringList() : linesOf(location, detailFont(), width - 18, 2),
            QFontMetrics(detailFont())
                .elidedText(index.data(SeedListModel::PasswordCheckRole).toString(), Qt::ElideRight,
                            width - 18),
            index.data(SeedListModel::PasswordReminderRole).toBool()};
}

// Adds up the blocks in the order paint() draws them: label, date, location if there is one,
// password check. With a label line of 20 pixels and detail lines of 15, one label line and no
// location give 20 + 4 + 15 + 4 + 15 = 58.
int contentHeight(const CardText& text) {
    const int labelLine = QFontMetrics(labelFont()).height();
    const int detailLine = QFontMetrics(detailFont()).height();
    int height = static_cast<int>(text.label.size()) * labelLine + lineGap + detailLine;
    if (!text.location.isEmpty())
        height += lineGap + static_cast<int>(text.location.size()) * detailLine;
    return height + lineGap + detailLine;
}

void paintFrame(QPainter& p, const QRectF& card, bool hovered, bool focused,
                const Palette& palette) {
    if (hovered) // soft shadow: a few widening, fading outlines
        for (int i = 1; i <= 4; ++i) {
            p.setPen(QPen(withAlpha(Qt::black, palette.dark ? 0.10 : 0.04), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(card.adjusted(-i / 2.0, 0, i / 2.0, i), radius + i, radius + i);
        }
    const QColor border = focused   ? palette.accent
                          : hovered ? withAlpha(palette.accent, 0.55)
                                    : palette.border;
    // The card is filled after the shadow, so that only the parts of the outlines beyond its edge
    // stay visible.
    p.setPen(QPen(border, focused ? 2 : 1));
    p.setBrush(palette.surface);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void paintIcon(QPainter& p, const QRect& rect, char16_t icon, int size, const QColor& color) {
    p.setFont(iconFont(size));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, icons::text(icon));
}

// After the date: the copy count when a copy is missing or differs, "Conflict" when another
// seed carries the same Id.
void paintPills(QPainter& p, const QModelIndex& index, int left, int centreY,
                const Palette& palette) {
    constexpr int pillGap = 6;
    // The conflict pill moves to the right only if a copy pill was drawn before it.
    if (const QString copies = index.data(SeedListModel::CopiesRole).toString(); !copies.isEmpty())
        left += paintCopyBadge(p, copies, left, centreY, palette) + pillGap;
    if (index.data(SeedListModel::ConflictRole).toBool())
        paintConflictBadge(p, translate(QStringLiteral("seeds_conflict")), left, centreY, palette);
}
} // namespace

SeedCard::SeedCard(std::function<double(int)> deleteOpacity, QWidget* view)
    : QStyledItemDelegate(view)
    , deleteOpacity_(std::move(deleteOpacity))
    , view_(view) {}

QRect SeedCard::deleteButtonRect(const QRect& itemRect) {
    const QRect card = itemRect.adjusted(0, 0, 0, -gap);
    // right() of a QRect is its last pixel, hence the + 1: in a card 600 wide at x 0 the button
    // covers 552 to 583 and leaves 16 pixels free.
    return {card.right() - padding - deleteSide + 1, card.center().y() - deleteSide / 2, deleteSide,
            deleteSide};
}

QSize SeedCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int width = static_cast<QAbstractItemView*>(view_)->viewport()->width();
    // The height given here does not matter, since textWidth() depends only on horizontal
    // positions.
    const QRect card(0, 0, width, 100);
    const int height = std::max(lockSide, contentHeight(cardText(index, textWidth(card))));
    return {width, height + 2 * padding + gap};
}

void SeedCard::paint(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const {
    const Palette& palette = activePalette();
    const QRect card = option.rect.adjusted(0, 0, 0, -gap);
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // The view must have the keyboard focus itself, or no card gets the focus frame.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) && view_->hasFocus();
    paintFrame(p, card, hovered, focused, palette);

    const QRect lock(card.left() + padding, card.center().y() - lockSide / 2, lockSide, lockSide);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(palette.accent, 0.14));
    p.drawRoundedRect(lock, 12, 12);
    paintIcon(p, lock, icons::lock, 22, palette.accent);

    const CardText text = cardText(index, textWidth(card));
    int y = card.center().y() - contentHeight(text) / 2;
    // lock.right() is the padlock's last pixel, so adding 15 leaves the 14 pixels of space that
    // textWidth() counts.
    const int left = lock.right() + 15;
    // Moves y, shared with the code below, down by one line per piece, so that each block starts
    // where the last one ended.
    const auto drawLines = [&](const QStringList& lines, const QFont& font, const QColor& color,
                               int x) {
        p.setFont(font);
        p.setPen(color);
        const int line = QFontMetrics(font).height();
        for (const QString& piece : lines) {
            p.drawText(QRect(x, y, card.right() - x, line), Qt::AlignLeft | Qt::AlignVCenter,
                       piece);
            y += line;
        }
    };
    drawLines(text.label, labelFont(), palette.text, left);
    y += lineGap;
    drawLines({text.date}, detailFont(), palette.mutedText, left);
    // y already lies below the date here; half a line back up is the date's middle.
    paintPills(p, index, left + QFontMetrics(detailFont()).horizontalAdvance(text.date) + 8,
               y - QFontMetrics(detailFont()).height() / 2, palette);
    if (!text.location.isEmpty()) {
        y += lineGap;
        paintIcon(p, QRect(left, y, 14, QFontMetrics(detailFont()).height()), icons::folder, 13,
                  palette.mutedText);
        drawLines(text.location, detailFont(), palette.mutedText, left + 18);
    }
    y += lineGap;
    const QColor checkColor = text.remind ? palette.warning : palette.mutedText;
    paintIcon(p, QRect(left, y, 14, QFontMetrics(detailFont()).height()),
              text.remind ? icons::warning : icons::key, 13, checkColor);
    drawLines({text.passwordCheck}, detailFont(), checkColor, left + 18);

    const QRect badge = badgeRect(card);
    p.setPen(QPen(withAlpha(palette.accent, 0.45), 1));
    p.setBrush(withAlpha(palette.accent, 0.10));
    p.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), badge.height() / 2.0,
                      badge.height() / 2.0);
    p.setFont(badgeFont());
    p.setPen(palette.accent);
    p.drawText(badge, Qt::AlignCenter, badgeText);

    if (const double opacity = deleteOpacity_(index.row()); opacity > 0) {
        // The button comes last because the opacity applies to everything drawn after it, until
        // restore() resets the painter for the next item.
        p.setOpacity(opacity);
        const QRect button = deleteButtonRect(option.rect);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(fixedColors::errorRed, 0.12));
        p.drawRoundedRect(button, 10, 10);
        paintIcon(p, button, icons::deleteOutline, 20, fixedColors::errorRed);
    }
    p.restore();
}
