/*
 * Talks to the desktop's secret service over the session bus with blocking calls. The lock and
 * unlock functions pass their reply through failure(), so an empty string means success. The
 * default collection's path is looked up again on each call, because nothing is cached here.
 */
#include "tests/support/test_keyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {
const QString secrets = QStringLiteral("org.freedesktop.secrets");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");

QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(secrets, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// The error text of an error reply, else an empty string.
QString failure(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

QDBusObjectPath defaultCollectionPath() {
    const QDBusReply<QDBusObjectPath> path = call(
        servicePath, serviceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    return path.value();
}
} // namespace

namespace testKeyring {

QString lockDefaultCollection() {
    // Lock takes an array of object paths, so the one path is wrapped in a list.
    const QList<QDBusObjectPath> objects{defaultCollectionPath()};
    return failure(call(servicePath, serviceInterface, QStringLiteral("Lock"),
                        {QVariant::fromValue(objects)}));
}

QString unlockDefaultCollection() {
    const QDBusMessage session =
        call(servicePath, serviceInterface, QStringLiteral("OpenSession"),
             {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (!failure(session).isEmpty())
        return failure(session);
    // The order of the four writes makes the D-Bus signature (oayays): session path, parameters,
    // secret value, content type. Parameters stay empty for a plain session.
    QDBusArgument secret;
    secret.beginStructure();
    // OpenSession answers with its output at index 0 and the session path at index 1.
    secret << session.arguments().value(1).value<QDBusObjectPath>() << QByteArray()
           << qgetenv("QUILLMARK_TEST_KEYRING_PASSWORD") << QStringLiteral("text/plain");
    secret.endStructure();
    return failure(call(
        servicePath, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
        QStringLiteral("UnlockWithMasterPassword"),
        {QVariant::fromValue(defaultCollectionPath()), QVariant::fromValue(secret)}));
}

bool defaultCollectionLocked() {
    // Get answers with a variant, which has to be unwrapped. If the call fails, the result is
    // false.
    const QDBusReply<QDBusVariant> locked =
        call(defaultCollectionPath().path(), QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"),
             {QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked")});
    return locked.value().variant().toBool();
}

} // namespace testKeyring
