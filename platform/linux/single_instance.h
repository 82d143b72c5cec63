#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// One running app per user: the first launch owns a name on the session bus, and a later launch
// asks it to show its window and leaves. Two windows would otherwise write the same packet
// folders, and each would list a state the other is changing.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.quillmark.Quillmark")
public:
    enum class Claim {
        first,      // this process runs the app and answers later launches
        handedOver, // another process runs it and was asked to show its window
        unguarded,  // no session bus to ask: the app runs
    };

    // The app's bus name; tests pass names of their own.
    static QString appServiceName();

    SingleInstance(QDBusConnection bus, QString serviceName);
    // Gives the name up, so that a launch right after the window closed starts afresh.
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Claim claim();

public Q_SLOTS:
    // What a later launch calls over the bus.
    Q_SCRIPTABLE void Raise();

Q_SIGNALS:
    void raiseRequested();

private:
    bool registerName();
    bool askOwnerToRaise();

    QDBusConnection bus_;
    QString serviceName_;
    bool owner_ = false;
};
