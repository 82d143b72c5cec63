#pragma once

#include "app/rail_entry.h"

#include <QColor>

// A workflow entry of the side rail: icon, label and shortcut label, tinted in the action's
// colour while hovered.
class RailAction : public RailEntry {
    Q_OBJECT
public:
    // `tint` is read when painting, so that it follows the palette in force.
    RailAction(char16_t icon, QString shortcutLabel, QColor (*tint)(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    QString shortcutLabel_;
    QColor (*tint_)();
};
