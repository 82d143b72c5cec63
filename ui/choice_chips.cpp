/*
 * Shows a row of checkable buttons whose highlight follows selected_ alone. A click first restores
 * the old highlight and then emits chosen(), leaving the owner to call setSelected(). Replacing
 * the choices rebuilds the buttons, puts them back in the Tab order and restyles them through
 * refresh(), which also runs at each appearance change.
 */
#include "ui/choice_chips.h"

#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
// Border and side padding add up to 14 px in both states, 1 + 13 normally and 2 + 12 with focus,
// so the label does not shift.
QString chipStyle(bool selected, const Palette& p) {
    const QColor fill = selected ? p.accent : p.surface;
    const QColor text = selected ? fixedColors::onAccent : p.text;
    const QColor border = selected ? p.accent : p.border;
    return QStringLiteral(R"(
QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 15px;
    padding: 0 13px; min-height: 28px; }
QPushButton:hover { border-color: %4; }
QPushButton:focus { border: 2px solid %5; padding: 0 12px; }
)")
        .arg(cssColor(fill), cssColor(text), cssColor(border), cssColor(p.accent),
             cssColor(selected ? p.text : p.accent));
}

// The last widget before `widget` that Tab stops at, outside it; nothing when none precedes it.
QWidget* previousTabStop(QWidget* widget) {
    // Walks the focus chain backwards. The chain is a ring, so the walk ends on coming back to
    // `widget` or on reaching the window itself.
    for (QWidget* w = widget->previousInFocusChain(); w != widget && w != widget->window();
         w = w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !widget->isAncestorOf(w))
            return w;
    }
    return nullptr;
}
} // namespace

ChoiceChips::ChoiceChips(QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The stretch stays last, since chips are inserted before it by index, and keeps them packed
    // at the start of the row.
    row->addStretch();
    onAppearanceChanged(this, [this] { refresh(); });
}

void ChoiceChips::setChoices(const QStringList& labels) {
    // The old chips are deleted at once, so pointers got earlier from chip() are no longer valid
    // after this call.
    qDeleteAll(chips_);
    chips_.clear();
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new QPushButton(labels[i], this);
        chip->setObjectName(QStringLiteral("choiceChip%1").arg(i));
        chip->setFont(textFont(13, QFont::Bold));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::StrongFocus);
        pressOnEnter(chip);
        connect(chip, &QPushButton::clicked, this, [this, i] {
            refresh(); // undoes the button's own toggle: the owner moves the highlight
            Q_EMIT chosen(i);
        });
        row->insertWidget(i, chip);
        chips_.append(chip);
    }
    // With index 3 highlighted, a new list of three labels clears the highlight, while a list of
    // four keeps it on the last.
    if (selected_ >= count())
        selected_ = -1;
    placeChipsInTabOrder();
    refresh();
}

// New widgets join the window's focus chain at its end; chips made after the first ones (the
// suggestions under the seed field) must still be met by Tab where they stand.
void ChoiceChips::placeChipsInTabOrder() {
    // Without a Tab stop before the row there is nothing to chain from, and the order is left as
    // it is.
    QWidget* previous = previousTabStop(this);
    if (!previous)
        return;
    // Each chip is placed after the one before it, so Tab meets them from first to last.
    for (QPushButton* chip : chips_) {
        QWidget::setTabOrder(previous, chip);
        previous = chip;
    }
}

void ChoiceChips::setSelected(int index) {
    // An index outside the row clears the highlight, so callers can pass the -1 of a failed search
    // directly.
    selected_ = index >= 0 && index < count() ? index : -1;
    refresh();
}

int ChoiceChips::count() const {
    return static_cast<int>(chips_.size());
}

// Gives null for an index outside the row.
QPushButton* ChoiceChips::chip(int index) const {
    return chips_.value(index);
}

void ChoiceChips::refresh() {
    const Palette& palette = activePalette();
    for (int i = 0; i < count(); ++i) {
        chips_[i]->setChecked(i == selected_);
        chips_[i]->setStyleSheet(chipStyle(i == selected_, palette));
    }
}
