/*
 * Repairs all repairable seeds in one run on a worker, while a 50 ms timer on the UI thread polls
 * two shared atomic counters to move the bar. setPackets supplies the packets, the paths and the
 * count of repairable seeds; start hands copies of them to the worker, and both the result and the
 * error end in finish. The outcome is kept as a function that builds its text. What is visible is
 * derived again in retranslate, from running_, repairable_ and resultText_, so each change of
 * these is followed by a call to it.
 */
#include "storage/ui/copy_repair_action.h"

#include "i18n/translate.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/copy_repair_all.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "ui/palette.h"
#include "ui/progress_bar.h"
#include "ui/screen_task.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int tickMs = 50;

QString count(const char* key, int n) {
    return translate(QString::fromLatin1(key), {{QStringLiteral("n"), QString::number(n)}});
}
} // namespace

// The first line is there even when nothing was repaired; the others need a count above zero. With
// 3 repaired, no versionsLeft and 1 failed, the text has two lines: the count of 3, then the count
// of 1 with the note on the missed locations after a space.
QString repairAllText(const RepairAllResult& result) {
    QStringList lines{count("storage_repair_all_done", result.repaired)};
    if (result.versionsLeft > 0)
        lines.append(count("storage_repair_all_versions", result.versionsLeft));
    if (result.failed > 0)
        lines.append(count("storage_repair_all_failed", result.failed) + QLatin1Char(' ') +
                     missedLocationsNote(result.missed));
    return lines.join(QLatin1Char('\n'));
}

CopyRepairAction::CopyRepairAction(QWidget* parent)
    : QWidget(parent)
    , done_(std::make_shared<std::atomic<int>>(0))
    , total_(std::make_shared<std::atomic<int>>(0))
    , button_(makeButton(QString(), ButtonRole::Outline, this))
    , bar_(new ProgressBar(this))
    , ticker_(new QTimer(this)) {
    setObjectName(QStringLiteral("copyRepairAction"));
    button_->setObjectName(QStringLiteral("storageRepairAll"));
    bar_->setObjectName(QStringLiteral("storageRepairProgress"));
    setButtonGlyph(button_, icons::contentCopy, [](const Palette& p) { return p.text; });
    pressOnEnter(button_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(button_, 0, Qt::AlignLeft);
    column->addWidget(bar_);
    ticker_->setInterval(tickMs);
    connect(ticker_, &QTimer::timeout, this, &CopyRepairAction::showProgress);
    connect(button_, &QPushButton::clicked, this, &CopyRepairAction::start);
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
}

// A new list may arrive during a run. The worker keeps the copies it started with; the new count
// shows on the button, which stays visible but disabled until finish, even when the count is now
// 0.
void CopyRepairAction::setPackets(const QList<SeedPacket>& packets,
                                  const QStringList& selectedPaths) {
    packets_ = packets;
    paths_ = selectedPaths;
    repairable_ = countRepairable(packets_, paths_);
    retranslate();
}

QWidget* CopyRepairAction::focusTarget() const {
    return button_;
}

void CopyRepairAction::start() {
    if (running_ || repairable_ == 0)
        return;
    running_ = true;
    // Reset before the worker starts, so that the bar opens at 0 of repairable_ and not at the end
    // of the previous run. The worker later replaces the total with its own.
    done_->store(0);
    total_->store(repairable_);
    resultText_ = nullptr;
    retranslate();
    ticker_->start();
    PreferenceStore* prefs = &services().get<PreferenceStore>();
    // The job holds its own packets and paths and shares ownership of the counters, so it reads no
    // member of this widget, and the counters stay valid if the widget goes first.
    runScreenTask(
        this,
        [prefs, packets = packets_, paths = paths_, done = done_, total = total_] {
            return repairAllCopies(PacketStore(*prefs), packets, paths, [&](int n, int of) {
                total->store(of);
                done->store(n);
            });
        },
        [this](const RepairAllResult& result) {
            // Seeds left for a choice give the warning tone too, although no write failed for
            // them.
            finish([result] { return repairAllText(result); },
                   result.failed > 0 || result.versionsLeft > 0);
        },
        [this](const QString& message) { finish([message] { return errorLine(message); }, true); });
}

void CopyRepairAction::finish(const std::function<QString()>& text, bool failed) {
    running_ = false;
    ticker_->stop();
    resultText_ = text;
    resultFailed_ = failed;
    retranslate();
    // Some copies may be written even when others failed: every list reloads, this one too.
    packetsChanged().increment();
}

void CopyRepairAction::showProgress() {
    bar_->setProgress(done_->load(), total_->load());
    // Built from what the bar now holds, not from a second read of the counters, which the worker
    // may have moved in between.
    bar_->setAccessibleName(translate(QStringLiteral("storage_repair_all_progress"),
                                      {{QStringLiteral("done"), QString::number(bar_->done())},
                                       {QStringLiteral("total"), QString::number(bar_->total())}}));
}

// The tone of a notice is fixed when it is made: each result gets a new one.
void CopyRepairAction::retranslate() {
    button_->setText(count("storage_repair_all_btn", repairable_));
    button_->setAccessibleName(button_->text());
    button_->setVisible(repairable_ > 0 || running_);
    button_->setEnabled(!running_);
    bar_->setVisible(running_);
    showProgress();
    // Deleting the notice also takes it out of the layout. The pointer is cleared because the
    // return below may leave no new notice, and the next call deletes it again.
    delete result_;
    result_ = nullptr;
    if (!resultText_)
        return;
    result_ = new NoticeBox(resultFailed_ ? icons::warning : icons::checkCircle,
                            resultFailed_ ? Tone::Warning : Tone::Success, this);
    result_->setObjectName(QStringLiteral("storageRepairResult"));
    result_->setText(resultText_());
    layout()->addWidget(result_);
}
