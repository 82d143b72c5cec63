#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <chrono>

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
        // No session bus to ask, or an owner that did not answer in time (stuck, or not the
        // app): the app runs rather than leave with nothing on screen.
        unguarded,
    };

    // The app's bus name; tests pass names of their own.
    static QString appServiceName();
    // How long a later launch waits for the owner's answer.
    static constexpr std::chrono::milliseconds ownerAnswerTimeout{1000};

    SingleInstance(QDBusConnection bus, QString serviceName,
                   std::chrono::milliseconds answerTimeout = ownerAnswerTimeout);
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
    std::chrono::milliseconds answerTimeout_;
    bool owner_ = false;
};
