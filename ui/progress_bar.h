#pragma once

#include <QWidget>

// A thin rounded bar filled in the accent colour from 0 to `total`, for work a person watches.
// Its accessible description is the value in percent; the owner gives it its name.
//
//   auto* bar = new ProgressBar(this);
//   bar->setProgress(done, total);
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setProgress(int done, int total);
    int done() const { return done_; }
    int total() const { return total_; }
    // 0 to 100; 0 while the total is unknown.
    int percent() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int done_ = 0;
    int total_ = 0;
};
