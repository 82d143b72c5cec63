#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

// A flat screen header: an optional back button, the title (18, bold, tight spacing) and room
// for actions at the right.
class TopBar : public QWidget {
    Q_OBJECT
public:
    explicit TopBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Shows a back arrow before the title that calls `onBack`; Escape and Alt+Left call it too
    // while the arrow is shown in the active window.
    void setBackAction(std::function<void()> onBack);
    // Adds a widget to the right-hand actions.
    void addAction(QWidget* action);

private:
    QHBoxLayout* row_;
    QLabel* title_;
};
