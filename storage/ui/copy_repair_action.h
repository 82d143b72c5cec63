#pragma once

#include "vault/seed_packet.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class NoticeBox;
class ProgressBar;
class QPushButton;
class QTimer;
struct RepairAllResult;

// "Copy every seed where it is missing": one action for all the seeds that lack a copy in some
// selected location, with a progress bar while it writes and a result line after. Seeds whose
// copies carry other labels or dates are left for their page's choice.
class CopyRepairAction : public QWidget {
    Q_OBJECT
public:
    explicit CopyRepairAction(QWidget* parent = nullptr);

    // The seeds as the screen last loaded them, and the selected locations they are judged by.
    void setPackets(const QList<SeedPacket>& packets, const QStringList& selectedPaths);
    bool isRunning() const { return running_; }
    // Where Tab stops in it.
    QWidget* focusTarget() const;

private:
    void start();
    void finish(const std::function<QString()>& text, bool failed);
    void showProgress();
    void retranslate();

    QList<SeedPacket> packets_;
    QStringList paths_;
    int repairable_ = 0;
    bool running_ = false;
    // Written by the worker, read by the timer that moves the bar.
    std::shared_ptr<std::atomic<int>> done_;
    std::shared_ptr<std::atomic<int>> total_;
    QPushButton* button_;
    ProgressBar* bar_;
    QTimer* ticker_;
    NoticeBox* result_ = nullptr;
    std::function<QString()> resultText_; // again in the current language after a change
    bool resultFailed_ = false;
};

// The result line of a repair of every seed, in the current language.
QString repairAllText(const RepairAllResult& result);
