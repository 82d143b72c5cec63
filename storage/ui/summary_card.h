#pragma once

#include "ui/card.h"

#include <optional>

class Badge;
class IconBox;
class QLabel;

// "3 seeds in memory": the count, " seed", an "s" from 2 on, then the in-memory word in lower
// case.
QString seedCountLine(int count);

// The storage summary: icon, title, the count line ("..." until the first load) and the bare
// count in a badge (0 until then).
class SummaryCard : public Card {
    Q_OBJECT
public:
    explicit SummaryCard(QWidget* parent = nullptr);

    // Nothing while the packets are being loaded for the first time.
    void setCount(std::optional<int> count);

private:
    void refresh();

    std::optional<int> count_;
    IconBox* icon_;
    QLabel* title_;
    QLabel* line_;
    Badge* badge_;
};
