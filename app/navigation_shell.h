#pragma once

#include <QWidget>

#include <QKeySequence>
#include <QList>
#include <QSet>

#include <functional>

class QStackedWidget;
class SideRail;

// The main screen once onboarding and PIN set-up are done: the side rail and the four tab
// screens, all kept alive once the window is on screen, of which the selected one is shown. While
// it is the front screen, Control+1 to Control+4 select a tab and Control+E / Control+D open the
// two workflows.
class NavigationShell : public QWidget {
    Q_OBJECT
public:
    explicit NavigationShell(QWidget* parent = nullptr);
    ~NavigationShell() override;

    int currentTab() const;
    void selectTab(int index);
    // Makes the tab's screen when it does not exist yet.
    QWidget* tabScreen(int index);
    SideRail* rail() const { return rail_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addShortcut(int key, std::function<void()> action);
    void ensureTabScreen(int index);

    QList<QKeySequence> shortcuts_;
    SideRail* rail_;
    QStackedWidget* pages_;
    QSet<int> made_;
    bool shown_ = false;
};
