#pragma once

#include <QWidget>

#include <array>
#include <functional>

class FeatureCard;
class QLabel;
class QPushButton;

// The first screen of a first run: the product, five of its features and one button that ends
// the onboarding for good. Nothing else leads on.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int featureCount = 5;

    explicit OnboardingScreen(std::function<void()> onOnboardingFinished,
                              QWidget* parent = nullptr);

    // The start button: stores that the onboarding is done, then hands over.
    void finishOnboarding();

protected:
    // The start button takes the focus; Return presses it.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildContent();
    void retranslate();

    std::function<void()> onOnboardingFinished_;
    QLabel* subtitle_ = nullptr;
    std::array<FeatureCard*, featureCount> cards_{};
    QPushButton* start_ = nullptr;
};
