/*
 * Builds the first-run page once: title, subtitle, feature cards and start button inside a scroll
 * area, over a painted glow. Texts and theme colours go in by a separate pass, which runs during
 * construction and again on each appearance change, so the widgets themselves are kept. Pressing
 * the button stores the finished flag first and only then calls the callback the owner passed in;
 * if storing fails, the page stays and shows the error.
 */
#include "app/onboarding_screen.h"

#include "app/feature_card.h"
#include "i18n/translate.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "settings/preferences.h"
#include "ui/appearance.h"
#include "ui/buttons.h"
#include "ui/floating_message.h"
#include "ui/fonts.h"
#include "ui/gradient_title.h"
#include "ui/icons.h"
#include "ui/palette.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// At full width a grid column is (800 - 20) / 2 = 390 wide, so the last card at 370 is slightly
// narrower than the ones above it.
constexpr int contentMaxWidth = 800;
constexpr int cardGap = 20;
constexpr int lastCardWidth = 370;
// The order matters: the icon at index i belongs to the texts numbered i + 1 in retranslate().
constexpr std::array<char16_t, OnboardingScreen::featureCount> featureIcons{
    icons::shield, icons::lockOutline, icons::wifiOff, icons::pdf, icons::importExport};
} // namespace

OnboardingScreen::OnboardingScreen(std::function<void()> onOnboardingFinished, QWidget* parent)
    : QWidget(parent)
    , onOnboardingFinished_(std::move(onOnboardingFinished)) {
    setObjectName(QStringLiteral("onboardingScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    QWidget* content = buildContent();
    // Texts and colours before the scroll area measures the content: set after, they would make
    // it measure the page again.
    retranslate();
    page->addWidget(makePageScrollArea(content, this)); // the start button: the one stop
    // Giving the screen focus lands on the button; start_ exists only once buildContent() has run.
    setFocusProxy(start_);
    onAppearanceChanged(this, [this] {
        retranslate();
        // The glow reads the palette while painting, so it needs a repaint of its own.
        update();
    });
}

// Sets subtitle_, cards_ and start_, which retranslate() uses without a null check, so it has to
// run first. The labels stay empty until then.
QWidget* OnboardingScreen::buildContent() {
    auto* column = new QWidget;
    column->setMaximumWidth(contentMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(new GradientTitle(QStringLiteral("Quillmark"), 40, column));
    layout->addSpacing(10);
    subtitle_ = makeLabel(QString(), textFont(16), column);
    subtitle_->setObjectName(QStringLiteral("onboardingSubtitle"));
    subtitle_->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle_);
    layout->addSpacing(40);

    auto* grid = new QGridLayout;
    grid->setSpacing(cardGap);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < featureCount; ++i) {
        auto* card = new FeatureCard(featureIcons[static_cast<size_t>(i)], column);
        if (i == 0)
            card->setIconOutlined(); // the shield is drawn as an outline, like the padlock
        card->setObjectName(QStringLiteral("featureCard%1").arg(i + 1));
        cards_[static_cast<size_t>(i)] = card;
        // Cards 0 to 3 fill two rows of two, for example card 3 goes to row 1, column 1. Card 4 is
        // made here but placed below the grid.
        if (i < featureCount - 1)
            grid->addWidget(card, i / 2, i % 2);
    }
    layout->addLayout(grid);
    // The last card is alone on its row, narrower and centred.
    FeatureCard* last = cards_.back();
    last->setFixedWidth(lastCardWidth);
    auto* lastRow = new QHBoxLayout;
    lastRow->addStretch();
    lastRow->addWidget(last);
    lastRow->addStretch();
    layout->addSpacing(cardGap);
    layout->addLayout(lastRow);
    layout->addSpacing(40);

    start_ = makePrimaryButton(QString(), column);
    pressOnEnter(start_);
    start_->setObjectName(QStringLiteral("onboardingStart"));
    start_->setFixedSize(260, 52);
    connect(start_, &QPushButton::clicked, this, &OnboardingScreen::finishOnboarding);
    layout->addWidget(start_, 0, Qt::AlignHCenter);

    QWidget* content = makeCentredPage(column, QMargins(24, 48, 24, 48));
    auto* outer = new QWidget;
    auto* vertical = new QVBoxLayout(outer);
    vertical->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below keep the content vertically centred when there is height to
    // spare, and shrink to nothing when there is not.
    vertical->addStretch();
    vertical->addWidget(content);
    vertical->addStretch();
    return outer;
}

void OnboardingScreen::retranslate() {
    subtitle_->setText(translate(QStringLiteral("onboard_desktop_subtitle")));
    setTextColor(subtitle_, activePalette().mutedText);
    for (int i = 0; i < featureCount; ++i)
        cards_[static_cast<size_t>(i)]->setTexts(
            translate(QStringLiteral("onboard_title_%1").arg(i + 1)),
            translate(QStringLiteral("onboard_sub_%1").arg(i + 1)));
    start_->setText(translate(QStringLiteral("onboard_start")));
}

// The callback must not be empty, since calling an empty std::function throws.
void OnboardingScreen::finishOnboarding() {
    try {
        writePref(services().get<PreferenceStore>(), prefs::onboardingDone, true);
    } catch (const StoreError& error) {
        showFloatingMessage(this, MessageKind::Error,
                            translate(QStringLiteral("error")) + QStringLiteral(": ") +
                                QString::fromUtf8(error.what()),
                            std::chrono::seconds(4));
        // Without this return the app would move on although the flag was not stored; staying lets
        // the user press the button again.
        return;
    }
    // Kept as the last statement because the callback may hide this screen and schedule its
    // deletion.
    onOnboardingFinished_();
}

void OnboardingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void OnboardingScreen::paintEvent(QPaintEvent*) {
    // A soft accent glow behind the content.
    const Palette& palette = activePalette();
    QPainter painter(this);
    // In a 1000 by 700 window the centre is (500, 280) and the radius 550. Past the radius the
    // gradient continues its last, fully transparent stop, so filling the whole rectangle leaves
    // no visible edge.
    const QPointF centre(width() / 2.0, height() * 0.4);
    const qreal radius = std::max(width(), height()) * 0.55;
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, withAlpha(palette.accent, palette.dark ? 0.16 : 0.08));
    glow.setColorAt(1, withAlpha(palette.accent, 0));
    painter.fillRect(rect(), glow);
}
