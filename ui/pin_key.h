#pragma once

#include <QAbstractButton>

// One key of the PIN pad. A press highlights it; it acts (clicked) when the press is released
// over it, and not at all when the press is cancelled by leaving the key. It takes the focus
// with Tab, shows it with an accent ring, and acts on Space or Enter.
class PinKey : public QAbstractButton {
    Q_OBJECT
public:
    // `label` is a digit, or an icon codepoint drawn with the icon font when `isIcon`.
    PinKey(const QString& label, bool isIcon, QWidget* parent = nullptr);
    void setCompact(bool compact);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isIcon_;
    bool compact_ = false;
};
