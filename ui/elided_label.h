#pragma once

#include <QLabel>

// A one-line plain-text label that cuts the middle of its text with an ellipsis instead of
// widening its column, so that the start and the end of a path or name stay in view. text()
// stays whole (screen readers and tests read it); only the painting is cut. The colour is the
// one setTextColor gives.
//   auto* path = new ElidedLabel(file, textFont(11), this);
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
