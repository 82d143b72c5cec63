#pragma once

#include <QAbstractButton>

class QPainter;

// A clickable entry of the side rail: hand cursor, hover state, Space or Enter to press, a
// focus ring. Collapsed, an entry shows its icon alone; expanded, its texts beside it.
class RailEntry : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int entryHeight = 44;

    explicit RailEntry(QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;

protected:
    // Collapsed, the entry's name comes as its tooltip; an entry given a tooltip of its own
    // shows that one, collapsed or expanded.
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // Where the icon goes: the left of the entry when expanded, its centre when collapsed.
    QRectF iconRect() const;
    // Where the label and shortcut go, right of the icon (expanded only).
    QRect textRect() const;
    // The rounded background shape, with the focus ring drawn over it when focused.
    void paintFrame(QPainter& painter, const QColor& fill, const QColor& border) const;
    // The label (wrapped when too long) and, when `shortcutColor` is valid, the shortcut label
    // at the right.
    void paintTexts(QPainter& painter, const QString& shortcut, const QColor& textColor,
                    const QColor& shortcutColor, bool bold) const;

private:
    int labelWidth(const QString& shortcut) const;

    bool expanded_ = true;
    bool hovered_ = false;
};

// Draws a Material icon glyph filled, or as a thin outline of the same glyph.
void paintRailIcon(QPainter& painter, const QRectF& rect, char16_t icon, const QColor& color,
                   bool filled);
