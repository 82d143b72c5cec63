#pragma once

#include <QWidget>

class QVariantAnimation;

// Three numbered circles joined by two lines, labelled Seed, Password and Done. Circles up to the
// current step are highlighted; those before it show a check mark and highlight the line after
// them. A change of step animates over 300 ms.
class StepIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int stepCount = 3;

    explicit StepIndicator(QWidget* parent = nullptr);

    void setStep(int step);
    int step() const { return step_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshTexts();
    // How far circle `index` is highlighted (0..1) at the animation's current position.
    double reached(int index) const;

    int step_ = 0;
    double position_ = 0;
    QVariantAnimation* animation_;
};
