#pragma once

#include <QWidget>

#include <array>

class ConnectivityBadge;
class GradientTitle;
class HomeActionCard;
class HoverCard;
class QLabel;
class QScrollArea;
class SectionLabel;
class TopBar;

// The first tab of the shell: the connectivity badge, the hero text, the two cards that open
// the encrypt and decrypt workflows, the number of stored seeds and the security features. The
// count is loaded when the screen is made, at every change of packetsChanged and when the
// wizard opened from its card closes.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(QWidget* parent = nullptr);

    int seedCount() const { return seedCount_; }
    QScrollArea* page() const { return page_; }

private:
    QWidget* buildContent();
    QLayout* buildHero();
    QLayout* buildStatistics();
    QLayout* buildSecurity();
    // An icon at the left of a title above a muted line, on a card that lights up under the
    // pointer.
    HoverCard* makeInfoCard(char16_t icon, QLabel* title, QLabel* subtitle);
    void retranslate();
    void loadCount();
    void openEncrypt();

    QScrollArea* page_ = nullptr;
    TopBar* header_ = nullptr;
    GradientTitle* heroTitle_ = nullptr;
    QLabel* heroSubtitle_ = nullptr;
    HomeActionCard* encryptCard_ = nullptr;
    HomeActionCard* decryptCard_ = nullptr;
    QLabel* seedCountValue_ = nullptr;
    QLabel* seedCountLabel_ = nullptr;
    QLabel* bitsLabel_ = nullptr;
    SectionLabel* securityLabel_ = nullptr;
    // Title and subtitle of the four feature cards.
    std::array<QLabel*, 4> featureTitles_{};
    std::array<QLabel*, 4> featureSubtitles_{};
    QList<QLabel*> cardIcons_;
    QList<QLabel*> cardTitles_;
    QList<QLabel*> cardSubtitles_;
    int seedCount_ = 0;
    int countLoads_ = 0;
};
