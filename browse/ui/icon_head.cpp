/*
 * Builds the row without a parent, so the caller must add it to a layout; the icon stays at the
 * top when the message grows taller.
 */
#include "browse/ui/icon_head.h"

#include "ui/icon_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QHBoxLayout* iconHead(char16_t icon, Tone tone, QLabel* title, QLabel* message, QWidget* parent) {
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    head->addWidget(new IconBox(icon, tone, 44, parent), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(message);
    head->addLayout(texts, 1);
    return head;
}
