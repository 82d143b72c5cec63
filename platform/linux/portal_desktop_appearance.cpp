/*
 * Asks the desktop portal for the colour scheme with an asynchronous D-Bus call and reports the
 * answer through colorSchemeKnown. ReadOne is tried first, and a portal that does not know it is
 * asked again with Read. Other failures count as no preference, so an answered request ends in
 * exactly one signal.
 */
#include "platform/linux/portal_desktop_appearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString readOne = QStringLiteral("ReadOne");
const QString readLegacy = QStringLiteral("Read");

// The portal's values: 0 no preference, 1 dark, 2 light. Read wraps the value in one more variant.
ColorScheme schemeOf(QVariant value) {
    // Peels off as many variant layers as there are, so the replies of both methods go through the
    // same code.
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (ok && number == 1)
        return ColorScheme::dark;
    if (ok && number == 2)
        return ColorScheme::light;
    // Other numbers, such as 3, and values that are not numbers also end here.
    return ColorScheme::noPreference;
}
} // namespace

PortalDesktopAppearance::PortalDesktopAppearance(QDBusConnection sessionBus, QObject* parent)
    : DesktopAppearance(parent)
    , bus_(std::move(sessionBus)) {}

void PortalDesktopAppearance::requestColorScheme() {
    ask(readOne);
}

void PortalDesktopAppearance::ask(const QString& method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                       QStringLiteral("org.freedesktop.portal.Settings"), method);
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // As a child of this object the watcher goes when the object goes, so no answer reaches a
    // destroyed receiver.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* finished) { answered(finished, method); });
}

void PortalDesktopAppearance::answered(QDBusPendingCallWatcher* call, const QString& method) {
    // Deletion is deferred because this runs inside the watcher's own signal.
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        Q_EMIT colorSchemeKnown(schemeOf(reply.arguments().first()));
        return;
    }
    // The check on `method` stops a loop: UnknownMethod in answer to Read falls through to no
    // preference.
    if (method == readOne &&
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        ask(readLegacy);
        return;
    }
    Q_EMIT colorSchemeKnown(ColorScheme::noPreference);
}
