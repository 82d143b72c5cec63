#pragma once

#include <QWidget>

#include <memory>

class Timer;

// A small turning arc in the accent colour, shown while work runs. It turns only while shown
// (on a timer of appClock(), so a test clock holds it still).
//
//   auto* spinner = new BusySpinner(18, this);
//   spinner->setVisible(busy);
//
// Its accessible name is the translated "Working".
class BusySpinner : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(int diameter, QWidget* parent = nullptr);
    ~BusySpinner() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<Timer> timer_;
    int angle_ = 0;
};
