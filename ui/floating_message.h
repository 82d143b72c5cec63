#pragma once

#include <QWidget>

#include <chrono>
#include <memory>

class Timer;

enum class MessageKind { Success, Error, Warning };

// Short feedback at the bottom of a screen: green with a check, red with an error sign or amber
// with a warning sign. It belongs to the screen that asked for it, so it is hidden and dropped
// with that screen; a newer message replaces an older one.
class FloatingMessage : public QWidget {
    Q_OBJECT
public:
    FloatingMessage(QWidget* screen, MessageKind kind, const QString& text,
                    std::chrono::milliseconds duration);
    ~FloatingMessage() override;

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    MessageKind kind_;
    std::unique_ptr<Timer> hideTimer_;
};

// Shows the message on `screen` for `duration`; nothing when the screen is not shown.
FloatingMessage* showFloatingMessage(QWidget* screen, MessageKind kind, const QString& text,
                                     std::chrono::milliseconds duration);
