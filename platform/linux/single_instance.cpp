/*
 * Uses ownership of a session bus name as the lock between launches. claim() tries to take the
 * name and, failing that, calls Raise on the owner, where it comes out as the raiseRequested
 * signal. owner_ keeps the outcome and decides whether the destructor has anything to release.
 */
#include "platform/linux/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {
const QString objectPath = QStringLiteral("/app/quillmark/Quillmark");
const QString interfaceName = QStringLiteral("app.quillmark.Quillmark");
} // namespace

QString SingleInstance::appServiceName() {
    return QStringLiteral("app.quillmark.Quillmark");
}

SingleInstance::SingleInstance(QDBusConnection bus, QString serviceName,
                               std::chrono::milliseconds answerTimeout)
    : bus_(std::move(bus))
    , serviceName_(std::move(serviceName))
    , answerTimeout_(answerTimeout) {}

SingleInstance::~SingleInstance() {
    // Nothing is left to release here: a failed registerName() withdraws the object itself.
    if (!owner_)
        return;
    bus_.unregisterService(serviceName_);
    bus_.unregisterObject(objectPath);
}

SingleInstance::Claim SingleInstance::claim() {
    if (!bus_.isConnected())
        return Claim::unguarded;
    if (registerName())
        return Claim::first;
    if (askOwnerToRaise())
        return Claim::handedOver;
    // The owner may have been quitting: its name is then free for this launch. One that holds
    // the name but does not answer would otherwise keep the app from ever opening.
    return registerName() ? Claim::first : Claim::unguarded;
}

void SingleInstance::Raise() {
    Q_EMIT raiseRequested();
}

bool SingleInstance::registerName() {
    // Exported before the name is taken, so a launch that finds the name owned can already reach
    // Raise.
    if (!bus_.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return false;
    // A queued request could be granted the name later, while owner_ still said false.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(serviceName_, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    owner_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!owner_)
        bus_.unregisterObject(objectPath);
    return owner_;
}

bool SingleInstance::askOwnerToRaise() {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName_, objectPath, interfaceName, QStringLiteral("Raise"));
    // Blocks for up to answerTimeout_, 1000 ms by default; a timeout or an error reply counts as
    // no answer.
    return bus_.call(call, QDBus::Block, static_cast<int>(answerTimeout_.count())).type() ==
           QDBusMessage::ReplyMessage;
}
