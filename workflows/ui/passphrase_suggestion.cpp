/*
 * Shows a passphrase in a secret view above a note, and is visible from show() until wipe(). The
 * text lives in the view alone: isEmpty() and shows() ask the view, so there is no second state to
 * keep in step.
 */
#include "workflows/ui/passphrase_suggestion.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/secret_text_view.h"
#include "ui/theme_state.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QVBoxLayout>

PassphraseSuggestion::PassphraseSuggestion(QWidget* parent)
    : QWidget(parent)
    , view_(new SecretTextView(textFont(15), this))
    , note_(makeLabel(QString(), textFont(12, QFont::DemiBold), this)) {
    setObjectName(QStringLiteral("passphraseSuggestion"));
    view_->setObjectName(QStringLiteral("suggestedPassphrase"));
    note_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(view_);
    column->addWidget(note_);
    retranslate();
    onAppearanceChanged(this, [this] { retranslate(); });
    setVisible(false);
}

// Takes an rvalue so that the caller gives its string up to the view. This name hides
// QWidget::show(), hence setVisible() here.
void PassphraseSuggestion::show(QString&& passphrase) {
    view_->take(std::move(passphrase));
    setVisible(true);
}

void PassphraseSuggestion::wipe() {
    view_->wipeText();
    setVisible(false);
}

bool PassphraseSuggestion::isEmpty() const {
    return view_->isEmpty();
}

// An empty view matches nothing, so shows() is false for an empty text even when nothing is
// suggested.
bool PassphraseSuggestion::shows(const QString& text) const {
    return !view_->isEmpty() && view_->secret() == text;
}

void PassphraseSuggestion::retranslate() {
    view_->setAccessibleName(translate(QStringLiteral("encrypt_suggest_a11y")));
    note_->setText(translate(QStringLiteral("encrypt_suggest_note")));
    setTextColor(note_, activePalette().warning);
}
