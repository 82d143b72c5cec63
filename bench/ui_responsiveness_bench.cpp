// The stall table: the event loop of the thread that draws the screens keeps answering while the
// app works. The real screens do each operation in one process, on in-memory stores and
// temporary storage locations; a 5 ms timer ticks on the loop meanwhile, and the longest time
// between two ticks is reported as max_gap_ms (target: at most 50 ms):
// - an encryption and save through the encrypt screen (600 000 iterations), up to the detail
//   screen that replaces it;
// - a decryption through the decrypt screen, up to the revealed phrase;
// - a PDF and an HTML export of the backup sheet from the detail screen;
// - an import of a 2 000-packet backup dropped on the storage tab, into two locations, with the
//   reload of every screen that lists the packets;
// - a 64-character password typed key by key into the encrypt screen, each key re-rating it
//   (also reported: the longest key press, max_key_ms, goal under 4 ms);
// - a language switch and a theme switch with the whole app alive: the shell and its four tabs,
//   the encrypt and the decrypt screen pushed above it.
// - a key press in the encrypt screen's seed field holding what a paste left there, reported as
//   key_press_ms, the UI thread's time for the longest press: the edit, the word check, the
//   layout and the paint it caused (target: at most 8 ms).
// (The seeds list loading 10 000 packets is seeds_list_screen_bench.)
#include "app/startup.h"
#include "bench/event_loop_gap.h"
#include "bench/fake_packets.h"
#include "i18n/translate.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "storage/backup_export.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "tests/fakes/fake_file_drop.h"
#include "tests/fakes/fake_window_manager.h"
#include "tests/fakes/memory_preference_store.h"
#include "tests/fakes/memory_secure_store.h"
#include "ui/navigator.h"
#include "ui/password_field.h"
#include "ui/text_field.h"
#include "ui/theme_state.h"
#include "vault/packet_cipher.h"
#include "workflows/ui/reveal_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <time.h>

namespace {
const QString mnemonic = QStringLiteral("abandon abandon abandon abandon abandon abandon abandon "
                                        "abandon abandon abandon abandon about");
// Medium or stronger at 600 000 iterations, so that sealing asks no question.
const QString password = QStringLiteral("orbit kettle sandal lantern 9");
// How long the loop keeps running after an operation, so that repaints and deferred work it
// caused count too.
constexpr int settleMs = 200;
// After an import every screen that lists the packets reads them again.
constexpr int importSettleMs = 1500;
constexpr int tickMs = 5;
constexpr qint64 timeoutMs = 60000;
constexpr int backupPacketCount = 2000;

void settle(int ms = settleMs) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop from `start` until `done` holds, then `settle` ms more; the longest gap,
// or -1 when `done` did not come within the time-out.
qint64 longestGapUntil(const std::function<void()>& start, const std::function<bool()>& done,
                       int settle = settleMs) {
    EventLoopGapMeter meter(tickMs);
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    bool finished = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            poll.stop();
            finished = true;
            QTimer::singleShot(settle, &loop, &QEventLoop::quit);
        } else if (waited.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    meter.start();
    waited.start();
    QTimer::singleShot(0, &loop, start);
    poll.start(tickMs);
    loop.exec();
    const qint64 gap = meter.stop();
    return finished ? gap : -1;
}

qint64 longestGapAround(const std::function<void()>& operation) {
    return longestGapUntil(operation, [] { return true; });
}

// Runs `measure` once per iteration and reports the longest of its gaps.
void reportLongestGap(benchmark::State& state, const std::function<qint64()>& measure) {
    qint64 maxGapMs = 0;
    for (auto _ : state) {
        const qint64 gap = measure();
        if (gap < 0) {
            state.SkipWithError("the operation did not finish");
            return;
        }
        maxGapMs = std::max(maxGapMs, gap);
    }
    state.counters["max_gap_ms"] = double(maxGapMs);
}

QStringList filesEndingWith(const QString& folder, const QString& suffix) {
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        if (const QString path = files.next(); path.endsWith(suffix))
            found.append(path);
    return found;
}

// The app as a returning user without lock finds it, on in-memory stores, with every screen
// made: the shell's four tabs and the two workflows pushed above it. Packets go to a temporary
// location.
class WholeApp {
public:
    WholeApp() {
        qputenv("HOME", home_.path().toLocal8Bit());
        QDir(home_.path()).mkpath(QStringLiteral("Documents"));
        services().clear();
        services().add<PreferenceStore>(prefs_);
        services().add<SecureStore>(std::make_shared<MemorySecureStore>());
        services().add<WindowManager>(std::make_shared<FakeWindowManager>());
        services().add<FileDropTarget>(drops_);
        writePref(*prefs_, prefs::onboardingDone, true);
        writePref(*prefs_, prefs::lockSetupDone, true);
        writePref(*prefs_, prefs::storageMigratedV2, true);
        writePref(*prefs_, prefs::exportWarningSeen, true);
        selectNewLocations(1);
        runStartup(window_);
        window_.resize(1300, 860);
        window_.show();
        settle();
        for (int tab = 0; tab < 4; ++tab) { // every tab made, the storage tab last shown
            click(QStringLiteral("railTab%1").arg((tab + 1) % 4));
            settle();
        }
        click(QStringLiteral("railTab2"));
        navigator().openEncrypt();
        navigator().openDecrypt();
        settle();
    }
    ~WholeApp() { services().clear(); }

    QString home() const { return home_.path(); }
    PreferenceStore& prefs() { return *prefs_; }
    FakeFileDrop& drops() { return *drops_; }

    // Selects `count` new, empty locations; returns the first.
    QString selectNewLocations(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths.append(home_.filePath(QStringLiteral("location%1").arg(nextLocation_++)));
            QDir().mkpath(paths.last());
        }
        writePref(*prefs_, prefs::storageSelectedPaths, paths);
        return paths.first();
    }

    // The shown widget of that name, or null.
    template <class Widget = QWidget> Widget* shown(const QString& name) const {
        for (Widget* widget : window_.findChildren<Widget*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    void click(const QString& name) {
        if (auto* button = shown<QAbstractButton>(name))
            button->click();
    }

private:
    QTemporaryDir home_;
    std::shared_ptr<MemoryPreferenceStore> prefs_ = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<FakeFileDrop> drops_ = std::make_shared<FakeFileDrop>();
    QMainWindow window_;
    int nextLocation_ = 0;
};

SeedPacket encryptedPacket() {
    return encryptSeed(mnemonic, password, QStringLiteral("bench")).result();
}

void EncryptAndSaveThroughTheScreen(benchmark::State& state) {
    WholeApp app;
    reportLongestGap(state, [&] {
        navigator().openEncrypt();
        settle();
        auto* screen = app.shown(QStringLiteral("encryptScreen"));
        for (const char* field : {"seedField", "passwordField", "confirmField"})
            screen->findChild<TextField*>(QString::fromLatin1(field))
                ->setText(std::string_view(field) == "seedField" ? mnemonic : password);
        const qint64 gap = longestGapUntil(
            [&] { app.click(QStringLiteral("encryptButton")); },
            [&] { return app.shown(QStringLiteral("seedDetailScreen")) != nullptr; });
        if (QWidget* detail = app.shown(QStringLiteral("seedDetailScreen")))
            navigator().close(detail);
        settle();
        return gap;
    });
}
BENCHMARK(EncryptAndSaveThroughTheScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

void TypeA64CharacterPassword(benchmark::State& state) {
    const QString typed =
        QStringLiteral("j3Kd!9x@Lq2#Vm8Zr5$Tw1^Hn7&Bp4*Fs6(Gc0)Yu2-Ek9+Wa3=Zo8?Xi1<Lv5>");
    WholeApp app;
    navigator().openEncrypt();
    settle();
    auto* field = app.shown(QStringLiteral("encryptScreen"))
                      ->findChild<PasswordField*>(QStringLiteral("passwordField"));
    double maxKeyMs = 0;
    reportLongestGap(state, [&] {
        field->clear();
        return longestGapAround([&] {
            for (const QChar key : typed) {
                QElapsedTimer press;
                press.start();
                field->lineEdit()->insert(QString(key));
                maxKeyMs = std::max(maxKeyMs, double(press.nsecsElapsed()) / 1e6);
                QCoreApplication::processEvents();
            }
        });
    });
    field->clear();
    state.counters["max_key_ms"] = maxKeyMs;
}
BENCHMARK(TypeA64CharacterPassword)->Unit(benchmark::kMillisecond)->Iterations(3);

void DecryptThroughTheScreen(benchmark::State& state) {
    WholeApp app;
    const SeedPacket packet = encryptedPacket();
    reportLongestGap(state, [&] {
        navigator().openDecrypt(packet);
        settle();
        QWidget* screen = app.shown(QStringLiteral("decryptScreen"));
        screen->findChild<TextField*>(QStringLiteral("decryptPassword"))->setText(password);
        const qint64 gap =
            longestGapUntil([&] { app.click(QStringLiteral("decryptButton")); },
                            [screen] { return screen->findChild<RevealPanel*>()->isRevealed(); });
        navigator().close(screen);
        settle();
        return gap;
    });
}
BENCHMARK(DecryptThroughTheScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportSheetFromTheDetailScreen(benchmark::State& state, const char* button,
                                    const char* suffix) {
    WholeApp app;
    const QString location = app.selectNewLocations(1);
    navigator().openSeedDetail(encryptedPacket());
    settle();
    const QString kind = QString::fromLatin1(suffix);
    reportLongestGap(state, [&] {
        const qint64 gap =
            longestGapUntil([&] { app.click(QString::fromLatin1(button)); },
                            [&] { return !filesEndingWith(location, kind).isEmpty(); });
        for (const QString& sheet : filesEndingWith(location, kind)) // the next one is new again
            QFile::remove(sheet);
        return gap;
    });
}
BENCHMARK_CAPTURE(ExportSheetFromTheDetailScreen, Pdf, "exportPdf", ".pdf")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ExportSheetFromTheDetailScreen, Html, "exportHtml", ".html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

QString writeBackup(const QString& folder) {
    QList<SeedPacket> packets;
    for (int i = 0; i < backupPacketCount; ++i)
        packets.append(fakePacket(i));
    const QString path = folder + QStringLiteral("/backup.qmv1");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(backupContent(packets, BackupFormat::lines)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void ImportDroppedOnTheStorageTab(benchmark::State& state) {
    WholeApp app;
    const QString backup = writeBackup(app.home());
    navigator().close(app.shown(QStringLiteral("decryptScreen")));
    navigator().close(app.shown(QStringLiteral("encryptScreen")));
    settle();
    reportLongestGap(state, [&] {
        app.selectNewLocations(2); // each import into empty folders
        const int before = packetsChanged().value();
        return longestGapUntil([&] { app.drops().drop({backup}); },
                               [before] { return packetsChanged().value() > before; },
                               importSettleMs);
    });
}
BENCHMARK(ImportDroppedOnTheStorageTab)->Unit(benchmark::kMillisecond)->Iterations(3);

// The CPU time of the calling thread: the user-interface thread's own work, which the idle
// waits of the event loop between a key and its paint do not count.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void pressKey(QWidget* editor, Qt::Key key, const QString& text) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(editor, &event);
    }
}

// Letters typed and erased in turn at the end of what `pasted` left in the seed field (the field
// may have cut it), each followed by the event loop's turns that it caused.
void KeyPressInTheSeedField(benchmark::State& state, const QString& pasted) {
    WholeApp app;
    navigator().close(app.shown(QStringLiteral("decryptScreen")));
    settle();
    auto* field = app.shown<TextField>(QStringLiteral("seedField"));
    QPlainTextEdit* editor = field->textEdit();
    editor->setFocus();
    field->setText(pasted);
    editor->moveCursor(QTextCursor::End);
    pressKey(editor, Qt::Key_Backspace, QString()); // room for a letter in a full field
    settle();
    double longestMs = 0;
    int presses = 0;
    for (auto _ : state) {
        const bool letter = presses++ % 2 == 0;
        const double before = threadCpuMs();
        pressKey(editor, letter ? Qt::Key_A : Qt::Key_Backspace,
                 letter ? QStringLiteral("a") : QString());
        settle(50);
        longestMs = std::max(longestMs, threadCpuMs() - before);
    }
    field->clear();
    state.counters["key_press_ms"] = longestMs;
}

QString repeatedWords(const QString& word, int count) {
    return QStringList(count, word).join(u' ');
}

// 24 words of each list, in turn.
QString englishAndJapanese() {
    const QString japanese = QStringLiteral("あいこくしん");
    QStringList words;
    for (int i = 0; i < 24; ++i)
        words << QStringLiteral("abandon") << japanese;
    return words.join(u' ');
}

// The cases that stalled the field; the longest texts are what the field keeps of them.
BENCHMARK_CAPTURE(KeyPressInTheSeedField, one_list_word_and_1000_typos,
                  QStringLiteral("abandon ") + repeatedWords(QStringLiteral("abuot"), 1000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(KeyPressInTheSeedField, 100000_characters,
                  repeatedWords(QStringLiteral("abandon"), 12500))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(KeyPressInTheSeedField, one_100000_character_word, QString(100'000, u'x'))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(KeyPressInTheSeedField, english_and_japanese_words_mixed, englishAndJapanese())
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(KeyPressInTheSeedField, full_width_letters,
                  repeatedWords(QStringLiteral("ａｂｕｏｔ"), 48))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void LanguageSwitchWithEveryScreenAlive(benchmark::State& state) {
    WholeApp app;
    int next = 0;
    const QStringList languages{QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")};
    reportLongestGap(state, [&] {
        return longestGapAround([&] { setLanguage(languages[next++ % languages.size()]); });
    });
}
BENCHMARK(LanguageSwitchWithEveryScreenAlive)->Unit(benchmark::kMillisecond)->Iterations(3);

void ThemeSwitchWithEveryScreenAlive(benchmark::State& state) {
    WholeApp app;
    reportLongestGap(state, [] {
        return longestGapAround([] { darkModeNotifier().set(!darkModeNotifier().value()); });
    });
}
BENCHMARK(ThemeSwitchWithEveryScreenAlive)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
