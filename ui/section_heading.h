#pragma once

#include <QWidget>

class QLabel;

// A form section's heading: its number in an accent circle, the title in bold and a muted line
// under it.
//
//   auto* heading = new SectionHeading(1, this);
//   heading->setTexts(translate("encrypt_section1_title"), translate("encrypt_section1_sub"));
//
// The texts are the owner's: set them again on a language change. The heading's accessible name
// is its number and title.
class SectionHeading : public QWidget {
    Q_OBJECT
public:
    explicit SectionHeading(int number, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle = QString());

private:
    void refresh();

    int number_;
    QLabel* circle_;
    QLabel* title_;
    QLabel* subtitle_;
};
