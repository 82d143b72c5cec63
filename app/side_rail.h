#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <array>

class QLabel;
class RailAction;
class RailTab;

// The window-high rail at the left of the shell: logo, name and version, the four tabs, the
// two workflow actions and, at the bottom while a PIN is set, the button that locks the app.
// Expanded (220 wide) while the window is wider than 1200 or the pointer is over it, else collapsed
// to its icons (72 wide); the width animates between the two.
class SideRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int expandedWidth = 220;
    static constexpr int collapsedWidth = 72;
    static constexpr int wideWindow = 1200;

    explicit SideRail(QWidget* parent = nullptr);

    // The window's width decides, together with the pointer, whether the rail is expanded.
    void setWindowWidth(int width);
    bool isExpanded() const { return windowWide_ || hovered_; }
    void selectTab(int index);
    // "v" and the version; empty until it is known.
    void setVersionLine(const QString& line);

Q_SIGNALS:
    void tabClicked(int index);
    void encryptClicked();
    void decryptClicked();
    void lockClicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildContent();
    void retranslate();
    // Shows the parts of the expanded or collapsed rail at once and animates the width to it.
    void follow();

    QWidget* content_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* navigationLabel_ = nullptr;
    QLabel* actionsLabel_ = nullptr;
    std::array<RailTab*, 4> tabs_{};
    RailAction* encrypt_ = nullptr;
    RailAction* decrypt_ = nullptr;
    RailAction* lock_ = nullptr;
    QVariantAnimation* widthAnimation_ = nullptr;
    bool windowWide_ = false;
    bool hovered_ = false;
    bool placed_ = false;
};
