#include "ui/style_sheet.h"

#include "ui/palette.h"

#include <QApplication>
#include <QPalette>

namespace {
QString fieldRules(const Palette& p) {
    // Style-sheet borders are whole pixels: the focused border is 2 and the padding gives back
    // the extra pixel, so the text does not move when the field takes focus.
    return QStringLiteral(R"(
QLineEdit, QPlainTextEdit, QTextEdit {
    background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 9px 12px;
    selection-background-color: %4; selection-color: white;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid %4; padding: 8px 11px; }
)")
        .arg(cssColor(p.surface), cssColor(p.text), cssColor(p.border), cssColor(p.accent));
}

QString buttonRules(const Palette& p) {
    return QStringLiteral(R"(
QPushButton[role="primary"] {
    background: %1; color: white; border: none; border-radius: 14px; font-weight: bold;
    padding: 0 20px;
}
QPushButton[role="primary"]:focus { border: 2px solid %6; }
QPushButton[role="primary"]:hover { background: %2; }
QPushButton[role="primary"]:pressed { background: %3; }
QPushButton[role="primary"]:disabled { background: %4; color: %5; }
)")
        .arg(cssColor(p.accent), cssColor(p.accent.lighter(112)), cssColor(p.accent.darker(115)),
             cssColor(p.surface), cssColor(p.mutedText), cssColor(p.text));
}

QString scrollRules(const Palette& p) {
    // Always shown: a 3-wide thumb inside a 5-wide bar that widens to the full 5 on hover.
    const QColor grey = withAlpha(p.mutedText, 0.15);
    return QStringLiteral(R"(
QScrollArea[role="page"] { background: transparent; border: none; }
QScrollArea[role="page"] > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }
QScrollBar:horizontal { height: 5px; background: transparent; margin: 0; }
QScrollBar::handle:vertical { background: %1; border-radius: 1px; min-height: 32px; margin: 0 1px; }
QScrollBar::handle:horizontal { background: %1; border-radius: 1px; min-width: 32px; margin: 1px 0; }
QScrollBar::handle:hover { background: %2; border-radius: 2px; margin: 0; }
QScrollBar::handle:pressed { background: %3; border-radius: 2px; margin: 0; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)")
        .arg(cssColor(grey), cssColor(withAlpha(p.accent, 0.35)),
             cssColor(withAlpha(p.accent, 0.5)));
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
    palette.setColor(QPalette::Disabled, QPalette::WindowText, p.mutedText);
    palette.setColor(QPalette::Disabled, QPalette::Text, p.mutedText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, p.mutedText);
    return palette;
}
} // namespace

QString appStyleSheet(const Palette& palette) {
    return fieldRules(palette) + buttonRules(palette) + scrollRules(palette);
}

void applyPalette(const Palette& palette) {
    QApplication::setPalette(qtPalette(palette));
    qApp->setStyleSheet(appStyleSheet(palette));
}
