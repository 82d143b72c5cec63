/*
 * Sends made-up drag and drop events to widgets and checks what a file drop target makes of them.
 * Watching a widget installs a handler for dropped paths and, if wanted, one for hovering. Local
 * files go to the handler, while other content is refused or left to the widget's own handling.
 * The events are delivered synchronously, so results can be read right after sending.
 */
#include "platform/linux/qt_file_drop_target.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FileDropTest : public ::testing::Test {
protected:
    QWidget area;
    QtFileDropTarget target;
    // One entry per call of the handler, so two files dropped together make one list of two paths.
    QList<QStringList> drops;
    QList<bool> hovers;

    void watch() {
        target.watch(
            &area, [this](const QStringList& paths) { drops.append(paths); },
            [this](bool hovering) { hovers.append(hovering); });
    }

    // The caller keeps the returned data alive while events use it, since they hold just a pointer
    // to it.
    static std::unique_ptr<QMimeData> urls(const QList<QUrl>& list) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(list);
        return data;
    }

    bool enter(const QMimeData& data) {
        QDragEnterEvent event(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &event);
        return event.isAccepted();
    }

    bool drop(const QMimeData& data) {
        QDropEvent event(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&area, &event);
        return event.isAccepted();
    }
};

TEST_F(FileDropTest, DroppedLocalFilesReachTheHandler) {
    watch();
    EXPECT_TRUE(area.acceptDrops());
    // The web address between the two files must be left out without spoiling the drop, and the
    // space and the accented letter must arrive unescaped.
    const auto data = urls({QUrl::fromLocalFile(QStringLiteral("/home/u/backup 1.qmv1")),
                            QUrl(QStringLiteral("https://example.org/x.json")),
                            QUrl::fromLocalFile(QStringLiteral("/tmp/seed_é.json"))});
    EXPECT_TRUE(enter(*data));
    EXPECT_TRUE(drop(*data));
    const QStringList expected{QStringLiteral("/home/u/backup 1.qmv1"),
                               QStringLiteral("/tmp/seed_é.json")};
    EXPECT_EQ(drops, QList<QStringList>{expected});
    // The drop itself ends the hover, as no leave event follows it.
    EXPECT_EQ(hovers, (QList<bool>{true, false}));
}

TEST_F(FileDropTest, DragsWithoutLocalFilesAreRefused) {
    watch();
    auto text = std::make_unique<QMimeData>();
    // Looks like a path but is plain text and no URL, so it does not count as a file.
    text->setText(QStringLiteral("/not/a/file/url"));
    const auto remote = urls({QUrl(QStringLiteral("https://example.org/x.json"))});
    for (const QMimeData* data : {text.get(), remote.get()}) {
        EXPECT_FALSE(enter(*data));
        EXPECT_FALSE(drop(*data));
    }
    EXPECT_TRUE(drops.isEmpty());
    // Counts just the true reports, so a false one on a refused drag is allowed.
    EXPECT_EQ(hovers.count(true), 0);
}

// The paste field of the decrypt screen takes dropped photos and dropped packet text alike.
TEST(FileDropOnATextField, TextIsLeftToTheFieldAndFilesGoToTheHandler) {
    QLineEdit field;
    QStringList dropped;
    // The target is a temporary, gone at the end of this statement; watching must go on working
    // without it.
    QtFileDropTarget().watch(&field, [&](const QStringList& paths) { dropped += paths; });
    QMimeData text;
    text.setText(QStringLiteral("QMv2:packet"));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/sheet.png"))});
    for (const QMimeData* data : {&text, &file}) {
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(4, 4), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
    }
    // Shows too that the field did not insert the file's URL as text.
    EXPECT_EQ(field.text(), QStringLiteral("QMv2:packet"));
    EXPECT_EQ(dropped, QStringList{QStringLiteral("/tmp/sheet.png")});
}

TEST_F(FileDropTest, WatchingAgainReplacesTheHandlers) {
    int firstHandlerCalls = 0;
    // Leaves out the hover handler, which is optional.
    target.watch(&area, [&](const QStringList&) { ++firstHandlerCalls; });
    watch();
    const auto data = urls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.json"))});
    enter(*data);
    drop(*data);
    EXPECT_EQ(firstHandlerCalls, 0);
    EXPECT_EQ(drops.size(), 1);
}

} // namespace
