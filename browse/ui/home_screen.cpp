/*
 * Builds the home tab once and afterwards refreshes only its texts, colours and seed count.
 * buildContent makes the widgets with mostly empty labels, and retranslate fills them, at the
 * start and again on each appearance change. makeInfoCard enters the labels of each card in three
 * lists, through which retranslate colours them without knowing the cards. loadCount reads the
 * folders on a worker, and countLoads_ lets only the newest load set the number.
 */
#include "browse/ui/home_screen.h"

#include "browse/ui/connectivity_badge.h"
#include "browse/ui/home_action_card.h"
#include "i18n/translate.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/badge.h"
#include "ui/first_frame.h"
#include "ui/fonts.h"
#include "ui/gradient_title.h"
#include "ui/hover_card.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/section_label.h"
#include "ui/theme_state.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// At full width the body has 952 pixels: 1000 less a side margin of 24 on the left and on the
// right.
constexpr int contentMaxWidth = 1000;
constexpr int sideMargin = 24;

QColor accentTint() {
    return activePalette().accent;
}
// Does not ask the palette, unlike accentTint; it is a function because HomeActionCard takes one.
QColor successTint() {
    return fixedColors::successGreen;
}

// Each entry sets either fixedTitle or titleKey and leaves the other null; retranslate tests
// fixedTitle first. The loops over `features` also index featureTitles_ and featureSubtitles_, so
// another entry needs larger arrays in the class.
struct Feature {
    char16_t icon;
    const char* fixedTitle; // shown as it is in every language
    const char* titleKey;
    const char* subtitleKey;
};
// Left column top to bottom, then the right column.
constexpr std::array<Feature, 4> features{{
    {icons::shield, "AES-256-GCM", nullptr, "home_feat_aes_sub"},
    {icons::block, nullptr, "home_feat_bf_title", "home_feat_bf_sub"},
    {icons::key, "PBKDF2-SHA512", nullptr, "home_feat_pbkdf2_sub"},
    {icons::wifiOff, nullptr, "home_feat_offline_title", "home_feat_offline_sub"},
}};

} // namespace

// The card takes over both labels as their parent, while the card itself has none until it is
// placed in a layout. The labels must live as long as the screen, since retranslate goes through
// the lists without checks.
HoverCard* HomeScreen::makeInfoCard(char16_t icon, QLabel* title, QLabel* subtitle) {
    auto* card = new HoverCard;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(14);
    QLabel* glyph = makeIconLabel(icon, 24, card);
    // The fixed box lines up the texts whatever the glyph's width: they start 72 pixels from the
    // card's edge, from margin 18, box 40 and spacing 14.
    glyph->setFixedSize(40, 40);
    cardIcons_.append(glyph);
    cardTitles_.append(title);
    cardSubtitles_.append(subtitle);
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title->setParent(card);
    subtitle->setParent(card);
    subtitle->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    return card;
}

HomeScreen::HomeScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("homeScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Texts and colours before the scroll area measures the content: set after, they would make
    // it measure the page again.
    QWidget* content = buildContent();
    retranslate();
    page_ = makePageScrollArea(content, this);
    page_->setObjectName(QStringLiteral("homePage"));
    layout->addWidget(page_);
    onAppearanceChanged(this, [this] { retranslate(); });
    connect(&packetsChanged(), &PacketChangeCounter::changed, this, &HomeScreen::loadCount);
    // Until this load answers, the label shows the "0" it was made with.
    runAfterFirstFrame(this, [this] { loadCount(); });
}

// The builders set members that retranslate uses without a null check, so all of them must have
// run before it is called.
QWidget* HomeScreen::buildContent() {
    auto* column = new QWidget;
    column->setMaximumWidth(contentMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 32);
    layout->setSpacing(0);

    header_ = new TopBar(QString(), column);
    header_->addAction(new ConnectivityBadge(header_));
    layout->addWidget(header_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(sideMargin, 12, sideMargin, 0);
    body->setSpacing(0);
    body->addLayout(buildHero());
    body->addSpacing(28);
    body->addLayout(buildStatistics());
    body->addSpacing(32);
    body->addLayout(buildSecurity());
    // The builders make their widgets without a parent; Qt gives them to `column` here, when the
    // nested layouts join its layout.
    layout->addLayout(body);
    layout->addStretch();

    return makeCentredPage(column);
}

QLayout* HomeScreen::buildHero() {
    auto* row = new QHBoxLayout;
    row->setSpacing(24);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    // The text is the same in every language, so the pill is not kept for retranslate.
    auto* pill = new Badge(QStringLiteral("AES-256-GCM · PBKDF2-SHA512 · 600k iter"), Tone::Accent);
    pill->setObjectName(QStringLiteral("heroPill"));
    left->addWidget(pill, 0, Qt::AlignLeft);
    left->addSpacing(18);
    heroTitle_ = new GradientTitle(QString(), 40);
    heroTitle_->setObjectName(QStringLiteral("heroTitle"));
    heroTitle_->setLetterSpacing(-1.2);
    heroTitle_->setLineHeight(1.1);
    heroTitle_->setAlignment(Qt::AlignLeft);
    left->addWidget(heroTitle_);
    left->addSpacing(16);
    heroSubtitle_ = makeLabel(QString(), textFont(15));
    heroSubtitle_->setObjectName(QStringLiteral("heroSubtitle"));
    // Set explicitly because retranslate passes markup for the line height, which plain text would
    // show as it is.
    heroSubtitle_->setTextFormat(Qt::RichText);
    heroSubtitle_->setWordWrap(true);
    left->addWidget(heroSubtitle_);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    encryptCard_ = new HomeActionCard(icons::lock, QStringLiteral("Ctrl+E"), accentTint);
    encryptCard_->setObjectName(QStringLiteral("homeEncryptCard"));
    connect(encryptCard_, &HomeActionCard::clicked, this, &HomeScreen::openEncrypt);
    decryptCard_ = new HomeActionCard(icons::lockOpen, QStringLiteral("Ctrl+D"), successTint);
    decryptCard_->setObjectName(QStringLiteral("homeDecryptCard"));
    connect(decryptCard_, &HomeActionCard::clicked, this, [] { navigator().openDecrypt(); });
    right->addWidget(encryptCard_);
    right->addWidget(decryptCard_);
    right->addStretch();

    // The columns share the width 5 to 4 as far as their minimum sizes allow: of 952 pixels, 928
    // remain after the spacing, about 516 for the text and 412 for the cards.
    row->addLayout(left, 5);
    row->addLayout(right, 4);
    return row;
}

QLayout* HomeScreen::buildStatistics() {
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    QFont valueFont = textFont(24, QFont::Bold);
    seedCountValue_ = makeLabel(QStringLiteral("0"), valueFont);
    seedCountValue_->setObjectName(QStringLiteral("seedCountValue"));
    seedCountLabel_ = makeLabel(QString(), textFont(13));
    auto* seeds = makeInfoCard(icons::lock, seedCountValue_, seedCountLabel_);
    seeds->setObjectName(QStringLiteral("seedCountCard"));
    bitsLabel_ = makeLabel(QString(), textFont(13));
    // The "256" label is not kept in a member, but makeInfoCard enters it in cardTitles_, so it
    // still follows the palette.
    auto* bits =
        makeInfoCard(icons::shield, makeLabel(QStringLiteral("256"), valueFont), bitsLabel_);
    bits->setObjectName(QStringLiteral("bitsCard"));
    row->addWidget(seeds, 1);
    row->addWidget(bits, 1);
    return row;
}

QLayout* HomeScreen::buildSecurity() {
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    securityLabel_ = new SectionLabel;
    column->addWidget(securityLabel_);
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (size_t i = 0; i < features.size(); ++i) {
        featureTitles_[i] = makeLabel(QString(), textFont(14, QFont::Bold));
        featureSubtitles_[i] = makeLabel(QString(), textFont(12));
        auto* card = makeInfoCard(features[i].icon, featureTitles_[i], featureSubtitles_[i]);
        card->setObjectName(QStringLiteral("featureCard%1").arg(i));
        // Row is i % 2 and column i / 2, which fills the grid by columns: cards 0 and 1 go to the
        // left column, 2 and 3 to the right one.
        grid->addWidget(card, static_cast<int>(i % 2), static_cast<int>(i / 2));
    }
    column->addLayout(grid);
    return column;
}

void HomeScreen::retranslate() {
    const Palette& palette = activePalette();
    header_->setTitle(translate(QStringLiteral("nav_home")));
    heroTitle_->setText(translate(QStringLiteral("home_hero_title")));
    // The subtitle's own line break stays; the lines are spaced 1.6 apart.
    const QString subtitle = translate(QStringLiteral("home_hero_subtitle")).toHtmlEscaped();
    // The text is escaped before its line breaks become tags; in the other order the tags would be
    // escaped too and appear as text.
    heroSubtitle_->setText(
        QStringLiteral("<div style=\"line-height:160%\">%1</div>")
            .arg(QString(subtitle).replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    // The plain translation, so that assistive tools do not get the markup.
    heroSubtitle_->setAccessibleName(translate(QStringLiteral("home_hero_subtitle")));
    setTextColor(heroSubtitle_, palette.mutedText);
    encryptCard_->setTexts(translate(QStringLiteral("home_action_encrypt")),
                           translate(QStringLiteral("home_action_encrypt_sub")));
    decryptCard_->setTexts(translate(QStringLiteral("home_action_decrypt")),
                           translate(QStringLiteral("home_action_decrypt_sub")));
    seedCountLabel_->setText(translate(QStringLiteral("home_stat_seeds")));
    bitsLabel_->setText(translate(QStringLiteral("home_stat_bits")));
    securityLabel_->setText(translate(QStringLiteral("home_section_security")));
    for (size_t i = 0; i < features.size(); ++i) {
        const Feature& feature = features[i];
        featureTitles_[i]->setText(feature.fixedTitle
                                       ? QString::fromLatin1(feature.fixedTitle)
                                       : translate(QString::fromLatin1(feature.titleKey)));
        featureSubtitles_[i]->setText(translate(QString::fromLatin1(feature.subtitleKey)));
    }
    // Each list holds six labels: two from the statistics cards and four from the feature cards.
    for (QLabel* icon : cardIcons_)
        setTextColor(icon, palette.accent);
    for (QLabel* title : cardTitles_)
        setTextColor(title, palette.text);
    for (QLabel* subtitle : cardSubtitles_)
        setTextColor(subtitle, palette.mutedText);
}

// Loads may overlap, as nothing holds a new one back while another runs. When a load fails, the
// last number stays.
void HomeScreen::loadCount() {
    // The paths come from the preferences, on this thread; the folders are read on a worker.
    QStringList paths;
    try {
        paths = packetSearchPaths(services().get<PreferenceStore>());
    } catch (const std::exception&) {
        return; // no folder known: the count stays as it is
    }
    PreferenceStore* prefs = &services().get<PreferenceStore>();
    // Raised only after the paths were found, so that a call that gives up above does not void a
    // load still running. If loads 1 and 2 run and 2 answers first, the later answer of 1 is
    // dropped because 1 is no longer countLoads_.
    const int load = ++countLoads_;
    runScreenTask(
        this,
        [prefs, paths] {
            return static_cast<int>(PacketStore(*prefs).loadPacketsFrom(paths).size());
        },
        [this, load](int count) {
            // An older count may come back after a newer one.
            if (load != countLoads_)
                return;
            seedCount_ = count;
            seedCountValue_->setText(QString::number(count));
        },
        [](const QString&) {});
}

void HomeScreen::openEncrypt() {
    // The callback is held outside this screen and may run after it is deleted; the QPointer is
    // null by then, where a captured `this` would dangle.
    QPointer<HomeScreen> self(this);
    navigator().openEncrypt([self] {
        if (self)
            self->loadCount();
    });
}
