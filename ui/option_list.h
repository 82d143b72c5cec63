#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;

// A column of options to pick one from, each a bold title with a muted line under it, for items
// that a short label alone may not tell apart (two seeds of one label, found in one photo).
//
//   auto* seeds = new OptionList(this);
//   seeds->setOptions({{"Ledger", "2025-03-14 · 1f0c2a7e"}, {"Trezor", "2025-02-01 · 2b9d4c11"}});
//   connect(seeds, &OptionList::chosen, this, [this](int index) { open(found_[index]); });
//
// Each option is a Tab stop, pressed by the pointer, Space, Return or Enter; it emits chosen()
// and keeps no highlight. Its accessible name is its title, its description the line under it.
// The texts are the owner's: set them again on a language change.
class OptionList : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString title;
        QString detail;
    };

    explicit OptionList(QWidget* parent = nullptr);

    // Replaces the options.
    void setOptions(const QList<Option>& options);
    int count() const;
    QPushButton* option(int index) const;

Q_SIGNALS:
    void chosen(int index);

private:
    void refresh();

    QList<QPushButton*> buttons_;
};
