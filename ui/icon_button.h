#pragma once

#include <QToolButton>

class BusySpinner;

// A round flat button that shows one Material icon, for actions in title bars and list rows.
// Its tooltip is also its accessible name. setBusy(true) shows a spinner in place of the icon
// and disables the button until setBusy(false).
//
//   auto* refresh = new IconButton(icons::refresh, this);
//   refresh->setToolTip(translate("storage_refresh_tooltip"));
//
// Tab reaches it; Space, Return and Enter press it.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    explicit IconButton(char16_t icon, QWidget* parent = nullptr, int iconSize = 20);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaint();

    BusySpinner* spinner_;
    bool busy_ = false;
};
