#pragma once

#include "ui/card.h"

#include <optional>

class Badge;
class IconBox;
class QLabel;

// "3 seeds in memory": the count, " seed", an "s" from 2 on, then the in-memory word in lower
// case.
QString seedCountLine(int count);

// The storage summary: icon, title, the count line ("..." until the first load), how many
// packets are not on every selected location (when any) and the bare count in a badge (0 until
// then).
class SummaryCard : public Card {
    Q_OBJECT
public:
    explicit SummaryCard(QWidget* parent = nullptr);

    // Nothing while the packets are being loaded for the first time.
    void setCount(std::optional<int> count);
    // Packets without an identical copy in every selected location; an amber line when above 0.
    void setUnhealthyCount(int count);

private:
    void refresh();

    std::optional<int> count_;
    int unhealthy_ = 0;
    IconBox* icon_;
    QLabel* title_;
    QLabel* line_;
    QLabel* copies_;
    Badge* badge_;
};
