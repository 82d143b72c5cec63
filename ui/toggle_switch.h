#pragma once

#include <QAbstractButton>

// A two-position switch: a rounded track, accent when on, with a round knob.
//
//   auto* dark = new ToggleSwitch(translate("settings_theme_label"), this);
//   dark->setChecked(darkModeNotifier().value());
//   connect(dark, &ToggleSwitch::toggled, this, [](bool on) { ... });
//
// The name is what assistive technology reads (usually the text of its row); set it again with
// setAccessibleName on a language change. A click, Space, Return or Enter flips it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString& accessibleName, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
