#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

// A row of chips of which at most one is highlighted: the auto-lock delays, the languages, the
// suggested words under the seed field.
//
//   auto* delays = new ChoiceChips(this);
//   delays->setChoices({"30s", "1min", "3min", "5min"});
//   delays->setSelected(indexOfStoredDelay); // -1: none highlighted
//   connect(delays, &ChoiceChips::chosen, this, [this](int index) { storeDelay(index); });
//
// A chip pressed (pointer, Space or Return) emits chosen(); the highlight moves only when the
// owner calls setSelected(), so a choice that could not be stored leaves it where it was. Each
// chip's accessible name is its label. Chips set after the window was built still take their
// place in the Tab order, after the control before the row.
class ChoiceChips : public QWidget {
    Q_OBJECT
public:
    explicit ChoiceChips(QWidget* parent = nullptr);

    // Replaces the chips; the highlight stays on its index when that index still exists.
    void setChoices(const QStringList& labels);
    void setSelected(int index);
    int selected() const { return selected_; }
    int count() const;
    QPushButton* chip(int index) const;

Q_SIGNALS:
    void chosen(int index);

private:
    void refresh();
    void placeChipsInTabOrder();

    QList<QPushButton*> chips_;
    int selected_ = -1;
};
