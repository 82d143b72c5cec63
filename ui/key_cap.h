#pragma once

#include <QWidget>

// A keyboard shortcut drawn as a key cap, e.g. "Ctrl+E". Not interactive; its accessible name
// is its text.
//
//   auto* shortcut = new KeyCap(QStringLiteral("Ctrl+E"), this);
class KeyCap : public QWidget {
    Q_OBJECT
public:
    explicit KeyCap(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
