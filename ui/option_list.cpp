/*
 * Builds a column of push buttons, each with its own layout of title, detail and chevron.
 * setOptions() replaces all the buttons and ties each to its index, which chosen() reports on a
 * click. Colours are left out of makeOption(): refresh() applies them, both after new options and
 * on a change of theme, and finds the labels by their object names.
 */
#include "ui/option_list.h"

#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/elided_label.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A push button laid out by its own layout: its size is the layout's, not that of a text.
class OptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Needs a layout on the button, which makeOption() installs before the button is handed out.
    // QPushButton's own hint would measure its text, which is empty here.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

// Selects by QPushButton, which also matches the derived OptionButton and leaves the labels inside
// it alone.
QString optionStyle(const Palette& p) {
    return QStringLiteral(R"(
QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; }
QPushButton:hover { border-color: %3; }
QPushButton:focus { border: 2px solid %3; }
)")
        .arg(cssColor(p.surface), cssColor(p.border), cssColor(p.accent));
}

QPushButton* makeOption(const OptionList::Option& option, QWidget* parent) {
    auto* button = new OptionButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    // Inside a dialog, push buttons are auto-default, and Enter pressed elsewhere could then
    // choose an option.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAccessibleName(option.title);
    button->setAccessibleDescription(option.detail);
    pressOnEnter(button);

    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new ElidedLabel(option.title, textFont(14, QFont::Bold), button);
    // refresh() looks up this name and the two below as QLabel children; a renamed part would no
    // longer be found there.
    title->setObjectName(QStringLiteral("optionTitle"));
    auto* detail = makeLabel(option.detail, textFont(12), button);
    detail->setObjectName(QStringLiteral("optionDetail"));
    texts->addWidget(title);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    auto* chevron = makeIconLabel(icons::chevronRight, 22, button);
    chevron->setObjectName(QStringLiteral("optionChevron"));
    row->addWidget(chevron);
    // The button takes the pointer; the labels only paint.
    for (QWidget* part : {static_cast<QWidget*>(title), static_cast<QWidget*>(detail),
                          static_cast<QWidget*>(chevron)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}
} // namespace

OptionList::OptionList(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    onAppearanceChanged(this, [this] { refresh(); });
}

// Indexes start at 0 and follow the order of the list, as do the object names: "option0",
// "option1". An empty list leaves the column without buttons.
void OptionList::setOptions(const QList<Option>& options) {
    // A deleted widget also leaves its layout, so the column needs no clearing of its own.
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < options.size(); ++i) {
        QPushButton* button = makeOption(options[i], this);
        button->setObjectName(QStringLiteral("option%1").arg(i));
        // Captures the index by value; it stays right because the list is only ever replaced as a
        // whole.
        connect(button, &QPushButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        layout()->addWidget(button);
        buttons_.append(button);
    }
    // The new buttons have no colours yet, and the next change of theme may be far off.
    refresh();
}

int OptionList::count() const {
    return static_cast<int>(buttons_.size());
}

// Gives nullptr for an index out of range, because QList::value() returns a default-constructed
// pointer there.
QPushButton* OptionList::option(int index) const {
    return buttons_.value(index);
}

void OptionList::refresh() {
    const Palette& palette = activePalette();
    for (QPushButton* button : buttons_) {
        button->setStyleSheet(optionStyle(palette));
        setTextColor(button->findChild<QLabel*>(QStringLiteral("optionTitle")), palette.text);
        setTextColor(button->findChild<QLabel*>(QStringLiteral("optionDetail")), palette.mutedText);
        setTextColor(button->findChild<QLabel*>(QStringLiteral("optionChevron")), palette.accent);
    }
}
