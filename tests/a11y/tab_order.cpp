/*
 * Presses Tab in a live window, notes which widgets take the focus, and compares that order with
 * the order in which the window reads. tabCycle gathers the stops with their place and region and
 * turns the ring so that it begins at the earliest one; readingOrderFaults then checks each
 * neighbouring pair. Both rely on readsBefore, so the start of the cycle and the faults follow one
 * rule.
 */
#include "tests/a11y/tab_order.h"

#include "tests/a11y/accessible_walk.h"

#include <QApplication>
#include <QHash>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace {
// Enough for the longest screen; a Tab that never comes round stops here.
constexpr int maxStops = 150;

int regionOf(const QWidget* widget, const QList<const QWidget*>& roots) {
    int region = 0;
    for (const QWidget* root : roots) {
        // A region name that matched no widget leaves a null root, which still uses up its index,
        // so later regions keep their numbers.
        if (root && root->isAncestorOf(widget))
            return region;
        ++region;
    }
    return region;
}

bool sameRow(const QRect& a, const QRect& b) {
    // Two boxes 40 high with tops at 0 and 30 give 39 - 30 = 9, and 18 is below 40: different
    // rows.
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap * 2 >= std::min(a.height(), b.height());
}

bool readsBefore(const TabStop& a, const TabStop& b) {
    if (a.region != b.region)
        return a.region < b.region;
    if (sameRow(a.place, b.place))
        return a.place.center().x() < b.place.center().x();
    return a.place.center().y() < b.place.center().y();
}

QString describe(const TabStop& stop) {
    return QStringLiteral("%1 at (%2, %3)")
        .arg(describeWidget(stop.widget))
        .arg(stop.place.x())
        .arg(stop.place.y());
}
} // namespace

QList<TabStop> tabCycle(QWidget* window, const QStringList& regions) {
    QList<const QWidget*> roots;
    for (const QString& name : regions)
        roots.append(window->findChild<QWidget*>(name));
    // Places before the first Tab: scrolling to the focused widget moves everything after it.
    QHash<QWidget*, QRect> places;
    for (QWidget* widget : window->findChildren<QWidget*>())
        places.insert(widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));

    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    QList<QWidget*> visited;
    for (int step = 0; step < maxStops; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        // With A, B, C, D visited and B focused again, B, C, D remain.
        const qsizetype seen = visited.indexOf(focused);
        if (seen >= 0) {
            visited = visited.mid(seen); // what Tab came round to; a first stop outside drops
            break;
        }
        visited.append(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QList<TabStop> cycle;
    for (QWidget* widget : visited)
        cycle.append({widget, places.value(widget), regionOf(widget, roots)});
    if (cycle.isEmpty())
        return cycle;
    const auto first = std::min_element(cycle.begin(), cycle.end(), readsBefore);
    std::rotate(cycle.begin(), first, cycle.end());
    return cycle;
}

QStringList readingOrderFaults(const QList<TabStop>& cycle) {
    QStringList faults;
    // The step from the last stop back to the first is not compared, as it has to jump back.
    for (qsizetype i = 1; i < cycle.size(); ++i)
        if (!readsBefore(cycle[i - 1], cycle[i]))
            faults << describe(cycle[i - 1]) + QStringLiteral(" then ") + describe(cycle[i]);
    return faults;
}
