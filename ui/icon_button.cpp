#include "ui/icon_button.h"

#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"

IconButton::IconButton(char16_t icon, Tone tone, QWidget* parent)
    : QToolButton(parent)
    , tone_(tone) {
    setText(icons::text(icon));
    setFont(iconFont(20));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(34, 34);
    pressOnEnter(this);
    restyle();
    onAppearanceChanged(this, [this] { restyle(); });
}

void IconButton::restyle() {
    const Palette& palette = activePalette();
    setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 8px; "
                                 "background: transparent; }"
                                 "QToolButton:hover { background: %2; }"
                                 "QToolButton:focus { border: 1.5px solid %3; }")
                      .arg(cssColor(toneColor(tone_, palette)), cssColor(toneTint(tone_, palette)),
                           cssColor(palette.accent)));
}
