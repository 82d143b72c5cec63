#pragma once

#include "ui/card.h"

class QLabel;
class QVBoxLayout;

// A card with a bold heading and a muted line under it, then its own content.
class TitledCard : public Card {
    Q_OBJECT
public:
    explicit TitledCard(QWidget* parent = nullptr);

    // The owner's texts: set them again on a language change.
    void setTexts(const QString& title, const QString& subtitle);
    // Where the content goes, under the two lines.
    QVBoxLayout* body() const { return body_; }

private:
    void recolor();

    QLabel* title_;
    QLabel* subtitle_;
    QVBoxLayout* body_;
};
