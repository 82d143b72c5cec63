#pragma once

#include "ui/confirm_dialog.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

// A picture of `widget` with the confirmation dialog it opened drawn over it on a dimmed
// background, as the user sees them (the dialog is a window of its own, which grab() leaves
// out); the dialog is then dismissed.
inline QPixmap grabWithDialog(QWidget* widget) {
    QPixmap shot = widget->grab();
    if (auto* dialog = widget->findChild<ConfirmDialog*>()) {
        const QPixmap dialogShot = dialog->grab();
        QPainter painter(&shot);
        painter.fillRect(shot.rect(), QColor(0, 0, 0, 110));
        const QPoint at((widget->width() - dialogShot.width()) / 2,
                        (widget->height() - dialogShot.height()) / 2);
        painter.drawPixmap(at, dialogShot);
        dialog->reject();
    }
    return shot;
}
