/*
 * Switches the card's highlight on as the pointer enters and off as it leaves, then passes the
 * event on to Card.
 */
#include "ui/hover_card.h"

void HoverCard::enterEvent(QEnterEvent* event) {
    setHighlighted(true);
    Card::enterEvent(event);
}

void HoverCard::leaveEvent(QEvent* event) {
    setHighlighted(false);
    Card::leaveEvent(event);
}
