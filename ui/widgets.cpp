#include "ui/widgets.h"

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

QScrollArea* makePageScrollArea(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setProperty("role", QStringLiteral("page"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    // Tab goes to the controls inside, which the area scrolls into view; a stop on the area
    // itself would say nothing.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

QWidget* makeCentredPage(QWidget* column, const QMargins& margins) {
    auto* page = new QWidget;
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(margins);
    centring->addStretch();
    centring->addWidget(column, 1);
    centring->addStretch();
    return page;
}

QWidget* layOutBarAndPage(QWidget* screen, QWidget* bar) {
    auto* page = new QVBoxLayout(screen);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    auto* content = new QWidget;
    page->addWidget(makePageScrollArea(content, screen), 1);
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(24, 8, 24, 32);
    auto* column = new QWidget(content);
    outer->addWidget(column);
    return column;
}

QPushButton* makePrimaryButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("role", QStringLiteral("primary"));
    button->setFont(textFont(15, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Labels show texts from packets, files and paths: markup in them must stay literal (a
    // rich-text label would load an <img> source from disk on the UI thread).
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

void setPlainToolTip(QWidget* widget, const QString& text) {
    widget->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}

QLabel* makeIconLabel(char16_t icon, int pixelSize, QWidget* parent) {
    auto* label = makeLabel(icons::text(icon), iconFont(pixelSize), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color) {
    // Through the palette, not a style sheet of the widget's own: such a sheet is parsed and
    // matched for each widget that has one, at every polish, and the application's sheet, which
    // never changes, sets no text colour that would override the palette.
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}
