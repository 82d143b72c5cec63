#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class Clipboard;
class Timer;

// The one holder of secret copies for the whole application. A copy is marked secret for
// clipboard histories and emptied clearDelay after the latest copy, whether or not the screen
// that made it is still there. When the application quits or locks while the clipboard still
// holds the latest copy, it is emptied at once, so that a mnemonic copied just before does not
// stay on the clipboard for good. The copied text itself is not kept: only a salted digest that
// recognises it.
class SecretClipboard : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds clearDelay{60};

    explicit SecretClipboard(QObject* parent = nullptr);
    ~SecretClipboard() override;

    // Writes `text` to the clipboard service as a secret copy and schedules the clearing on
    // appClock(), replacing the one of an earlier copy.
    void copy(const QString& text);
    // Empties the clipboard now if it still holds the latest copy (the scheduled clearing then
    // has nothing left to do); otherwise the scheduled clearing stays.
    void clearIfStillOurs();
    // Counts the copies; the scheduled clearing belongs to the latest one.
    int generation() const { return generation_; }

private:
    void clearScheduled(int generation);
    QByteArray fingerprint(const QString& text) const;
    static Clipboard& clipboard();

    int generation_ = 0;
    std::unique_ptr<Timer> clearTimer_;
    QByteArray salt_;
    QByteArray latestCopy_;
};

// The application's holder, created on first use as a child of the application object (so it
// goes with it); it empties its copy on quit and whenever lockedNotifier() turns true.
SecretClipboard& secretClipboard();
