#pragma once

#include "ui/card.h"

// A card whose border lights up in the accent while the pointer is over it.
class HoverCard : public Card {
    Q_OBJECT
public:
    using Card::Card;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
