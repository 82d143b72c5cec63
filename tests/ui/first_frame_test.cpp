/*
 * Checks when work handed to runAfterFirstFrame() runs: once, in the order asked, after the
 * widget's window is on screen, and not at all if the widget is deleted first. The tests drive the
 * event loop by hand, so they can look at the state before and after the window is exposed.
 */
#include "ui/first_frame.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FirstFrameTest, WorkWaitsForTheWindowOnScreenAndRunsOnce) {
    QWidget window;
    auto* child = new QWidget(&window);
    int runs = 0;
    runAfterFirstFrame(child, [&] { ++runs; });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "nothing runs before the window is shown";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }));
    // A second exposure must not run the work again.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    runAfterFirstFrame(child, [&] { ++runs; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; })) << "an exposed window runs it soon";
}

// As the shell makes its tab screens: on their own, then placed in the window already shown.
TEST(FirstFrameTest, WorkOfAWidgetPlacedInAWindowOnScreenRunsSoon) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // Without a parent the widget is a window of its own that is not shown, so its work has to
    // wait.
    auto* screen = new QWidget;
    bool ran = false;
    runAfterFirstFrame(screen, [&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "not on screen yet";
    // The work must now run although `screen` itself is never shown: the window being exposed is
    // enough.
    screen->setParent(&window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }));
}

TEST(FirstFrameTest, WorkOfAWidgetGoneBeforeTheFrameNeverRuns) {
    QWidget window;
    auto* child = new QWidget(&window);
    bool ran = false;
    runAfterFirstFrame(child, [&] { ran = true; });
    window.show();
    delete child; // gone between the show and the turn of the loop that would run the work
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(FirstFrameTest, WorksRunInTheOrderAskedAcrossWidgets) {
    QWidget window;
    // `first` is created before `second` but asks after it, so "abc" shows that the order of
    // asking counts, not that of the widgets.
    auto* first = new QWidget(&window);
    auto* second = new QWidget(&window);
    QStringList order;
    runAfterFirstFrame(second, [&] { order << QStringLiteral("a"); });
    runAfterFirstFrame(first, [&] { order << QStringLiteral("b"); });
    runAfterFirstFrame(second, [&] { order << QStringLiteral("c"); });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }));
    EXPECT_EQ(order.join(QString()), QStringLiteral("abc"));
}

} // namespace
