#pragma once

#include <QObject>

// Reports activity anywhere in the application to the auto-lock: pointer presses, movements
// with a button held (drags), wheel turns and key presses. Plain movements and focus changes do
// not count. It only watches; every event still reaches its widget.
class ActivityListener : public QObject {
    Q_OBJECT
public:
    explicit ActivityListener(QObject* parent = nullptr);
    ~ActivityListener() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
