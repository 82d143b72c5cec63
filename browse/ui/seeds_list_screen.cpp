/*
 * Builds the page of seed cards and keeps it in step with storage, the search text and the
 * appearance. load reads the locations on this thread, loads the packets on a worker and hands
 * them to showPackets, which fills the model. The model decides which rows match, and refreshBody
 * then picks the spinner, the list or the empty page; it has to follow each change of packets,
 * query or loading_. Requests from the list come back as row numbers and are turned into packets
 * through the model.
 */
#include "browse/ui/seeds_list_screen.h"

#include "browse/seed_filter.h"
#include "browse/ui/packet_deletion.h"
#include "browse/ui/seed_list_model.h"
#include "browse/ui/seed_list_view.h"
#include "i18n/translate.h"
#include "platform/preference_store.h"
#include "platform/service_registry.h"
#include "storage/packet_store.h"
#include "storage/packets_changed.h"
#include "storage/storage_location.h"
#include "ui/appearance.h"
#include "ui/busy_spinner.h"
#include "ui/buttons.h"
#include "ui/confirm_dialog.h"
#include "ui/floating_message.h"
#include "ui/fonts.h"
#include "ui/glyph_icon.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/palette.h"
#include "ui/screen_task.h"
#include "ui/theme_state.h"
#include "ui/top_bar.h"
#include "ui/widgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {
constexpr auto deleteErrorDuration = std::chrono::seconds(4);

// Stretches on both sides keep the widget at its own width in the middle. The box has no parent
// yet; the layout or stack it is added to takes ownership.
QWidget* centred(QWidget* widget) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return box;
}
} // namespace

SeedsListScreen::SeedsListScreen(QWidget* parent)
    : SeedsListScreen(diskFiles(), parent) {}

// Members are initialised in the order the class declares them, so empty_ has to stay declared
// before the labels and the button that take it as parent. list_, spinner_ and empty_ get their
// parents when they are placed in body_.
SeedsListScreen::SeedsListScreen(FileLayer& files, QWidget* parent)
    : QWidget(parent)
    , bar_(new TopBar(QString(), this))
    , new_(makeButton(QString(), ButtonRole::Outline, this))
    , search_(new QLineEdit(this))
    , count_(makeLabel(QString(), textFont(12, QFont::Bold), this))
    , body_(new QStackedWidget(this))
    , spinner_(new BusySpinner(28))
    , list_(new SeedListView)
    , empty_(new QWidget)
    , emptyTitle_(makeLabel(QString(), textFont(17, QFont::Bold), empty_))
    , emptySub_(makeLabel(QString(), textFont(13), empty_))
    , encrypt_(makeButton(QString(), ButtonRole::Accent, empty_))
    , model_(new SeedListModel(this))
    , files_(&files) {
    setObjectName(QStringLiteral("seedsListScreen"));
    new_->setObjectName(QStringLiteral("seedsNew"));
    search_->setObjectName(QStringLiteral("seedsSearch"));
    count_->setObjectName(QStringLiteral("seedsCount"));
    emptyTitle_->setObjectName(QStringLiteral("seedsEmptyTitle"));
    emptySub_->setObjectName(QStringLiteral("seedsEmptySub"));
    encrypt_->setObjectName(QStringLiteral("seedsEncrypt"));
    spinner_->setObjectName(QStringLiteral("seedsLoading"));
    bar_->addAction(new_);
    setButtonGlyph(new_, icons::add, [](const Palette& p) { return p.text; });
    setButtonGlyph(encrypt_, icons::lock, [](const Palette&) { return fixedColors::onAccent; });
    search_->setClearButtonEnabled(true);
    searchIcon_ = search_->addAction(QIcon(), QLineEdit::LeadingPosition);
    list_->setModel(model_);

    auto* emptyIcon = makeIconLabel(icons::folderOpen, 64, empty_);
    // retranslate finds this label by its object name to colour it, so the two strings must stay
    // the same.
    emptyIcon->setObjectName(QStringLiteral("seedsEmptyIcon"));
    for (QLabel* label : {emptyTitle_, emptySub_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->addStretch();
    emptyColumn->addWidget(emptyIcon);
    emptyColumn->addWidget(emptyTitle_);
    emptyColumn->addWidget(emptySub_);
    emptyColumn->addSpacing(12);
    emptyColumn->addWidget(centred(encrypt_));
    emptyColumn->addStretch(2);

    // refreshBody reaches the spinner page as index 0, because what lies in the stack is the box
    // around spinner_ and not spinner_ itself. This page must therefore be added first.
    body_->addWidget(centred(spinner_));
    body_->addWidget(list_);
    body_->addWidget(empty_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar_);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(24, 0, 24, 0);
    content->setSpacing(12);
    content->addWidget(search_);
    content->addWidget(count_);
    content->addWidget(body_, 1);
    column->addLayout(content, 1);

    connect(new_, &QPushButton::clicked, this, [] { navigator().openEncrypt(); });
    connect(encrypt_, &QPushButton::clicked, this, [] { navigator().openEncrypt(); });
    // The model has to be filtered first, since refreshBody reads the new row count from it.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& query) {
        model_->setQuery(query);
        refreshBody();
    });
    connect(list_, &SeedListView::openRequested, this,
            [this](int row) { navigator().openSeedDetail(model_->packetAt(row)); });
    connect(list_, &SeedListView::deleteRequested, this, &SeedsListScreen::askDelete);
    // Selecting the old query lets the next typed character replace it.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    connect(&packetsChanged(), &PacketChangeCounter::changed, this, &SeedsListScreen::load);
    // Folders can change while another application is in front, so coming back to this one reads
    // them again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    load();
            });

    // Most texts and colours are set here for the first time, after searchIcon_ and the icon label
    // exist, as retranslate uses both without checking for null.
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
    refreshBody();
    load();
}

// May run again at any time after the first load. loading_ is not set back to true, so a reload
// leaves the present cards on screen until the new ones arrive, with no spinner in between.
void SeedsListScreen::load() {
    // The preference store belongs to this thread: the paths are resolved here, the folders are
    // read on the worker.
    PreferenceStore* prefs = &services().get<PreferenceStore>();
    QStringList paths;
    QStringList selected;
    try {
        PacketStore(*prefs).migrateLegacyPackets();
        paths = packetSearchPaths(*prefs);
        selected = selectedLocationPaths(*prefs);
    } catch (const std::exception&) {
        return; // the previous list stays
    }
    // The selected paths are copied into the answer, so copy health is judged against the
    // locations chosen when this load began.
    runScreenTask(
        this,
        [prefs, files = files_, paths] {
            return PacketStore(*prefs, *files).loadPacketsFrom(paths);
        },
        [this, selected](QList<SeedPacket> packets) { showPackets(std::move(packets), selected); },
        [](const QString&) {});
}

void SeedsListScreen::showPackets(QList<SeedPacket> packets, const QStringList& selectedPaths) {
    // Has to be cleared before refreshBody, which would otherwise keep showing the spinner. The
    // signal comes last, when model and page already agree.
    loading_ = false;
    model_->setPackets(std::move(packets), selectedPaths);
    refreshBody();
    Q_EMIT packetsShown();
}

// Derives the whole body from loading_, the model and the search text, so it can be called at any
// time and as often as needed.
void SeedsListScreen::refreshBody() {
    const bool hasPackets = model_->packetCount() > 0;
    // Visibility depends on all packets, the number on the matching rows. With five packets and a
    // query that matches none, the line stays and counts 0, while the body shows the page for no
    // results without the encrypt button.
    count_->setVisible(!loading_ && hasPackets);
    count_->setText(seedCountLine(model_->rowCount()));
    const bool searching = !search_->text().isEmpty();
    emptyTitle_->setText(translate(searching ? QStringLiteral("seeds_noresult")
                                             : QStringLiteral("seeds_empty_title")));
    emptySub_->setText(translate(searching ? QStringLiteral("seeds_noresult_sub")
                                           : QStringLiteral("seeds_empty_sub")));
    encrypt_->setVisible(!searching);
    if (loading_)
        body_->setCurrentIndex(0);
    else
        body_->setCurrentWidget(model_->rowCount() > 0 ? static_cast<QWidget*>(list_) : empty_);
}

// Runs once from the constructor and again on each appearance change. The search icon is drawn in
// a fixed colour, so it is made anew from the current palette.
void SeedsListScreen::retranslate() {
    const Palette& palette = activePalette();
    bar_->setTitle(translate(QStringLiteral("seeds_title")));
    new_->setText(translate(QStringLiteral("seeds_new")));
    new_->setAccessibleName(new_->text());
    search_->setPlaceholderText(translate(QStringLiteral("seeds_search")));
    searchIcon_->setIcon(glyphIcon(icons::search, palette.mutedText, 18));
    search_->setAccessibleName(search_->placeholderText());
    // The field's one tool button is Qt's clear button.
    for (auto* clear : search_->findChildren<QToolButton*>())
        clear->setAccessibleName(translate(QStringLiteral("seeds_search_clear")));
    list_->setAccessibleName(translate(QStringLiteral("seeds_title")));
    encrypt_->setText(translate(QStringLiteral("seeds_encrypt_btn")));
    encrypt_->setAccessibleName(encrypt_->text());
    setTextColor(count_, palette.mutedText);
    setTextColor(emptyTitle_, palette.text);
    setTextColor(emptySub_, palette.mutedText);
    setTextColor(empty_->findChild<QLabel*>(QStringLiteral("seedsEmptyIcon")), palette.mutedText);
    // The count line and the empty page's texts depend on the state of the list as well, so
    // refreshBody translates them.
    refreshBody();
    // Cards are painted from translated text and hold no widgets that could be updated, so they
    // are simply drawn again.
    list_->viewport()->update();
}

void SeedsListScreen::askDelete(int row) {
    // Taken as a copy, because the answer arrives in a callback and a reload in the meantime may
    // replace the packets or give this row to another one.
    const SeedPacket packet = model_->packetAt(row);
    ConfirmRequest request;
    request.icon = icons::deleteForever;
    request.iconTone = Tone::Error;
    request.title = translate(QStringLiteral("detail_delete_title"));
    request.message =
        translate(QStringLiteral("detail_delete_msg"), {{QStringLiteral("label"), packet.label}});
    request.cancelText = translate(QStringLiteral("detail_cancel"));
    request.confirmText = translate(QStringLiteral("detail_delete_btn"));
    request.confirmRole = ButtonRole::Red;
    askConfirmation(this, request, [this, packet](bool yes) {
        if (yes)
            deleteEverywhere(packet);
    });
}

// Only a failure is told, as a warning on this screen.
void SeedsListScreen::deleteEverywhere(const SeedPacket& packet) {
    deletePacketOnWorker(this, files_, packet, [this](bool deleted) {
        if (!deleted)
            showFloatingMessage(this, MessageKind::Warning,
                                translate(QStringLiteral("seeds_delete_error")),
                                deleteErrorDuration);
    });
}
