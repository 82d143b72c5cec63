#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// Small builders every screen uses, so that the same element looks the same everywhere.

// A frameless, transparent, vertically scrolling area that resizes `content` to its width. It is
// no Tab stop of its own.
QScrollArea* makePageScrollArea(QWidget* content, QWidget* parent = nullptr);
// A page holding `column` (which sets its own maximum width) centred between even gaps, inside
// `margins`.
QWidget* makeCentredPage(QWidget* column, const QMargins& margins = QMargins());
// Lays out a pushed screen: `bar` on top, under it a scrolling page, and returns the page's
// column, an empty widget inside the page margins that the screen fills (and gives its maximum
// width). The column is in place before it is filled: a filled subtree moved into the page would
// be styled again, widget by widget.
QWidget* layOutBarAndPage(QWidget* screen, QWidget* bar);
// Filled with the accent colour, white bold text, rounded corners.
QPushButton* makePrimaryButton(const QString& text, QWidget* parent = nullptr);
// A plain-text label in the bundled text font; a label that needs markup sets
// Qt::RichText itself, on a text of ours alone.
QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);
// Sets a tooltip that shows `text` literally: a tooltip that looks like markup is otherwise
// rendered as rich text. For paths, names and labels from outside.
void setPlainToolTip(QWidget* widget, const QString& text);
// A label showing one Material icon.
QLabel* makeIconLabel(char16_t icon, int pixelSize, QWidget* parent = nullptr);
// Sets the colour a widget and its children draw their text in.
void setTextColor(QWidget* widget, const QColor& color);
