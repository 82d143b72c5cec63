/*
 * Builds push buttons whose look is a style sheet generated from the active palette and rebuilt at
 * each appearance change. Filled roles share one template and the outline role has its own. A
 * small event filter, which can be put on other buttons too, adds pressing by Return and Enter.
 */
#include "ui/buttons.h"

#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
// Amber is too light for white text; dark text keeps it readable.
const QColor onAmber(0x1C, 0x19, 0x17);

// Sees a button's key events before the button does. It is a child of that button, so it lives
// exactly as long.
class EnterPresser : public QObject {
public:
    explicit EnterPresser(QAbstractButton* button)
        : QObject(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        // animateClick() shows the pressed state and then emits clicked(), as a real press would.
        // The key is consumed even when the button is disabled, so it does not travel on to the
        // parent.
        if (button->isEnabled())
            button->animateClick();
        return true;
    }
};

struct Colors {
    QColor fill;
    QColor text;
};

Colors colorsOf(ButtonRole role, const Palette& p) {
    switch (role) {
    case ButtonRole::Accent:
        return {p.accent, fixedColors::onAccent};
    case ButtonRole::Red:
        return {p.error, fixedColors::onAccent};
    case ButtonRole::Amber:
        return {fixedColors::warningAmber, onAmber};
    case ButtonRole::Outline:
        return {Qt::transparent, p.text};
    }
    // Reached only by a value outside the enum; it falls back to the accent colours.
    return {p.accent, fixedColors::onAccent};
}

// The transparent 2 px border holds the room for the focus ring, so focus changes only its colour
// and the text does not move. The arguments fill %1 to %7 in order, so a new colour must keep its
// place in both lists.
QString filledStyle(const Colors& c, const Palette& p) {
    return QStringLiteral(R"(
QPushButton { background: %1; color: %2; border: 2px solid transparent; border-radius: 12px;
    padding: 0 18px; min-height: 40px; font-weight: bold; }
QPushButton:hover { background: %3; }
QPushButton:pressed { background: %4; }
QPushButton:focus { border-color: %5; }
QPushButton:disabled { background: %6; color: %7; }
)")
        .arg(cssColor(c.fill), cssColor(c.text), cssColor(c.fill.lighter(110)),
             cssColor(c.fill.darker(112)), cssColor(p.text), cssColor(withAlpha(c.fill, 0.35)),
             cssColor(withAlpha(c.text, 0.35)));
}

QString outlineStyle(const Palette& p) {
    // The focused border is one pixel wider; the padding gives it back so the text stays put.
    return QStringLiteral(R"(
QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 12px;
    padding: 0 19px; min-height: 40px; font-weight: bold; }
QPushButton:hover { background: %3; }
QPushButton:pressed { background: %4; }
QPushButton:focus { border: 2px solid %5; padding: 0 18px; }
QPushButton:disabled { color: %6; border-color: %7; }
)")
        .arg(cssColor(p.text), cssColor(p.border), cssColor(withAlpha(p.text, 0.06)),
             cssColor(withAlpha(p.text, 0.12)), cssColor(p.accent),
             cssColor(withAlpha(p.text, 0.35)), cssColor(withAlpha(p.border, 0.35)));
}

// Replaces the whole style sheet, so any style a caller sets on the button itself is lost at the
// next appearance change.
void restyle(QPushButton* button, ButtonRole role) {
    const Palette& palette = activePalette();
    button->setStyleSheet(role == ButtonRole::Outline
                              ? outlineStyle(palette)
                              : filledStyle(colorsOf(role, palette), palette));
}
} // namespace

QPushButton* makeButton(const QString& text, ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(textFont(14, QFont::Bold));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    // Stops a dialog from choosing this button for Enter while the focus is elsewhere; Enter acts
    // only on the focused button, through the filter.
    button->setAutoDefault(false);
    pressOnEnter(button);
    restyle(button, role);
    onAppearanceChanged(button, [button, role] { restyle(button, role); });
    return button;
}

// The button owns the filter, so there is nothing to keep or delete. Call it once per button, as
// each call installs another filter.
void pressOnEnter(QAbstractButton* button) {
    new EnterPresser(button);
}
