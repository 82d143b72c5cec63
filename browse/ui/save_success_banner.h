#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// Heads the detail screen right after a save: a green check, the success texts, then each
// selected location with its packet folder and an "Open folder" button. It shows the locations
// selected when it is built, not a record of where the save succeeded.
class SaveSuccessBanner : public QWidget {
    Q_OBJECT
public:
    // `screen` shows the message when a folder cannot be opened.
    SaveSuccessBanner(QWidget* screen, QWidget* parent = nullptr);

    const QStringList& paths() const { return paths_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addLocationRow(const QString& path, QWidget* screen);
    void retranslate();

    QStringList paths_;
    QLabel* title_;
    QLabel* subtitle_;
};
