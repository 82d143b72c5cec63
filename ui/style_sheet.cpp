#include "ui/style_sheet.h"

#include "ui/palette.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

// The sheet names its colours by palette role and never changes: replacing the application's
// sheet re-polishes every widget of the app, hidden screens included, which stalled a theme
// switch. A new theme is a new palette plus a re-polish of the few widgets the sheet styles.
// The roles the rest of the app does not draw with carry the colours the sheet derives:
namespace role {
constexpr QPalette::ColorRole border = QPalette::Mid;
constexpr QPalette::ColorRole accentHover = QPalette::Light;
constexpr QPalette::ColorRole accentPressed = QPalette::Dark;
constexpr QPalette::ColorRole disabledText = QPalette::BrightText;
constexpr QPalette::ColorRole scrollHandle = QPalette::Midlight;
constexpr QPalette::ColorRole scrollHover = QPalette::Shadow;
constexpr QPalette::ColorRole scrollPressed = QPalette::LinkVisited;
} // namespace role

namespace {
QString fieldRules() {
    // Style-sheet borders are whole pixels: the focused border is 2 and the padding gives back
    // the extra pixel, so the text does not move when the field takes focus.
    return QStringLiteral(R"(
QLineEdit, QPlainTextEdit, QTextEdit {
    background: palette(base); color: palette(text); border: 1px solid palette(mid);
    border-radius: 10px; padding: 9px 12px;
    selection-background-color: palette(highlight); selection-color: white;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus {
    border: 2px solid palette(highlight); padding: 8px 11px;
}
)");
}

QString buttonRules() {
    return QStringLiteral(R"(
QPushButton[role="primary"] {
    background: palette(highlight); color: white; border: none; border-radius: 14px;
    font-weight: bold; padding: 0 20px;
}
QPushButton[role="primary"]:focus { border: 2px solid palette(text); }
QPushButton[role="primary"]:hover { background: palette(light); }
QPushButton[role="primary"]:pressed { background: palette(dark); }
QPushButton[role="primary"]:disabled { background: palette(base); color: palette(bright-text); }
)");
}

QString scrollRules() {
    // Always shown: a 3-wide thumb inside a 5-wide bar that widens to the full 5 on hover.
    return QStringLiteral(R"(
QScrollArea[role="page"] { background: transparent; border: none; }
QScrollArea[role="page"] > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }
QScrollBar:horizontal { height: 5px; background: transparent; margin: 0; }
QScrollBar::handle:vertical {
    background: palette(midlight); border-radius: 1px; min-height: 32px; margin: 0 1px;
}
QScrollBar::handle:horizontal {
    background: palette(midlight); border-radius: 1px; min-width: 32px; margin: 1px 0;
}
QScrollBar::handle:hover { background: palette(shadow); border-radius: 2px; margin: 0; }
QScrollBar::handle:pressed { background: palette(link-visited); border-radius: 2px; margin: 0; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)");
}

// Eight bits a channel, as a colour written into a sheet is read back.
QColor asInSheet(const QColor& color) {
    return QColor::fromRgba(color.rgba());
}

QPalette qtPalette(const Palette& p) {
    QPalette palette;
    palette.setColor(QPalette::Window, p.pageBackground);
    palette.setColor(QPalette::WindowText, p.text);
    palette.setColor(QPalette::Base, p.surface);
    palette.setColor(QPalette::AlternateBase, p.surface);
    palette.setColor(QPalette::Text, p.text);
    palette.setColor(QPalette::Button, p.surface);
    palette.setColor(QPalette::ButtonText, p.text);
    palette.setColor(QPalette::Highlight, p.accent);
    palette.setColor(QPalette::HighlightedText, fixedColors::onAccent);
    palette.setColor(QPalette::PlaceholderText, p.mutedText);
    palette.setColor(QPalette::ToolTipBase, p.surface);
    palette.setColor(QPalette::ToolTipText, p.text);
    palette.setColor(QPalette::Link, p.accent);
    palette.setColor(role::border, asInSheet(p.border));
    palette.setColor(role::accentHover, asInSheet(p.accent.lighter(112)));
    palette.setColor(role::accentPressed, asInSheet(p.accent.darker(115)));
    palette.setColor(role::disabledText, asInSheet(p.mutedText));
    palette.setColor(role::scrollHandle, asInSheet(withAlpha(p.mutedText, 0.15)));
    palette.setColor(role::scrollHover, asInSheet(withAlpha(p.accent, 0.35)));
    palette.setColor(role::scrollPressed, asInSheet(withAlpha(p.accent, 0.5)));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, p.mutedText);
    palette.setColor(QPalette::Disabled, QPalette::Text, p.mutedText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, p.mutedText);
    return palette;
}

// The widgets whose colours come from the sheet: fields, primary buttons and scroll bars.
bool styledBySheet(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QScrollBar*>(widget))
        return true;
    return qobject_cast<const QPushButton*>(widget) &&
           widget->property("role").toString() == QLatin1String("primary");
}

// The sheet's colours are resolved when a widget is polished; only a re-polish takes new ones.
void repolishSheetStyledWidgets() {
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (!styledBySheet(widget))
            continue;
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}
} // namespace

QString appStyleSheet() {
    return fieldRules() + buttonRules() + scrollRules();
}

void applyPalette(const Palette& palette) {
    QApplication::setPalette(qtPalette(palette));
    const QString sheet = appStyleSheet();
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet); // the first time: polishes every widget with the new palette
    else
        repolishSheetStyledWidgets();
}
