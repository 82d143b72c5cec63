/*
 * Copies text through the Qt clipboard both as a secret and as plain text, and checks which copy
 * carries the hint that asks clipboard managers not to record it.
 */
#include "platform/linux/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

const QString hintFormat = QStringLiteral("x-kde-passwordManagerHint");

TEST(QtClipboardTest, OnlySecretCopiesCarryThePasswordManagerHint) {
    QtClipboard clipboard;
    clipboard.writeSecretText(QStringLiteral("abandon ability able"));
    EXPECT_EQ(clipboard.readText(), QStringLiteral("abandon ability able"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(hintFormat), "secret");

    // Copied over the secret on purpose: the hint must not linger.
    clipboard.writeText(QStringLiteral("{\"Version\":1}"));
    EXPECT_EQ(clipboard.readText(), QStringLiteral("{\"Version\":1}"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(hintFormat));
}

} // namespace
