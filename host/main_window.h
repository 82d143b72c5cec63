#pragma once

#include <QMainWindow>

// The one window of the process. Closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Brings the shown window in front of the others, restored if minimised; a window not shown
    // yet is left to the start-up that shows it.
    void bringToFront();
};
