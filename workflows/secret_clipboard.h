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
//
// A clearing can fail: under Wayland only the focused window may set the clipboard, so a clearing
// due while the window is in the background is refused (and a compositor that keeps clipboard
// copies serves the mnemonic on). A clearing that could not be done, because the clipboard
// refused writes then or still holds our copy after the attempt, is done again when the window
// gets the focus back and once more at the first key or click after that: Qt sets the clipboard
// with the serial of the latest key or click, which compositors that check it find too old on a
// focus change alone.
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
    // A clearing is still to be done.
    bool clearingPending() const { return pending_ != Pending::none; }

    // The application's window got the focus.
    void windowActivated();
    // A key was pressed or a button clicked in the application.
    void userInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Pending { none, untilFocus, untilInput };

    void clearScheduled(int generation);
    void attemptClear();
    bool holdsLatestCopy() const;
    QByteArray fingerprint(const QString& text) const;
    static Clipboard& clipboard();

    int generation_ = 0;
    std::unique_ptr<Timer> clearTimer_;
    QByteArray salt_;
    QByteArray latestCopy_;
    Pending pending_ = Pending::none;
};

// The application's holder, created on first use as a child of the application object (so it
// goes with it); it empties its copy on quit and whenever lockedNotifier() turns true, and
// follows the application's focus and input for the clearings still to be done.
SecretClipboard& secretClipboard();
