#pragma once

#include <QFrame>

// A flat rounded card filled with the surface colour and a thin border. Give it a layout and
// children as to any widget:
//
//   auto* card = new Card(this);
//   auto* column = new QVBoxLayout(card);
//   column->addWidget(...);
//
// setHighlighted(true) draws the border in the accent (hover, drag over, selection).
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_ = false;
};
