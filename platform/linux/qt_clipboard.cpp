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
