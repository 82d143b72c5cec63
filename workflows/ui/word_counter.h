#pragma once

#include <QWidget>

class QLabel;

// The live word count under the seed field: a check mark and "{n} word(s)" for 12, 18 or 24
// words, otherwise an information mark and the same text followed by "(12, 18 or 24 required)".
class WordCounter : public QWidget {
    Q_OBJECT
public:
    explicit WordCounter(QWidget* parent = nullptr);

    void setSeedText(const QString& text);
    QString text() const;
    bool isComplete() const { return complete_; }

private:
    void refresh();

    int count_ = 0;
    bool complete_ = false;
    QLabel* icon_;
    QLabel* text_;
};
