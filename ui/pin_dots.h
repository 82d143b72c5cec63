#pragma once

#include <QColor>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QWidget>

#include <array>

// Four dots showing how many digits were typed: filled dots are larger, in the accent colour
// with a soft glow (red while the error flag is set); empty ones are thin grey rings. Changes
// animate over 150 ms; shake() moves the row left and right to signal a wrong PIN.
class PinDots : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal shakeOffset READ shakeOffset WRITE setShakeOffset)
public:
    static constexpr int length = 4;

    explicit PinDots(QWidget* parent = nullptr);

    void setState(int count, bool error);
    int count() const { return count_; }
    bool error() const { return error_; }

    // Restarts the shake from its beginning.
    void shake();
    bool isShaking() const { return shake_.state() == QAbstractAnimation::Running; }

    qreal shakeOffset() const { return shakeOffset_; }
    void setShakeOffset(qreal offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();
    QColor filledColor(bool error) const;

    int count_ = 0;
    bool error_ = false;
    qreal shakeOffset_ = 0;
    std::array<qreal, length> fromFill_{};
    bool fromError_ = false;
    QVariantAnimation change_;
    QPropertyAnimation shake_;
};
