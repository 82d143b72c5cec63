#pragma once

#include "app/rail_entry.h"

// A tab entry of the side rail: filled icon and an accent frame while selected, the outline
// icon otherwise; its shortcut label shows while selected or hovered.
class RailTab : public RailEntry {
    Q_OBJECT
public:
    RailTab(char16_t icon, QString shortcutLabel, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    QString shortcutLabel_;
    bool selected_ = false;
};
