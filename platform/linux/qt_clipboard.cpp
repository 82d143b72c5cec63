#include "platform/linux/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString QtClipboard::readText() const {
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::writeText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::writeSecretText(const QString& text) {
    auto* data = new QMimeData; // the clipboard takes ownership
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
}

// An X server takes the clipboard from any client; a Wayland compositor only from the focused one.
bool QtClipboard::acceptsWritesNow() const {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}
