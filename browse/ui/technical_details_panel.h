#pragma once

#include <QWidget>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QTextEdit;
class QVariantAnimation;

// A header that opens and closes a box holding the packet's indented JSON text, selectable.
// The arrow turns half a turn as it opens; the box fades in and out.
class TechnicalDetailsPanel : public QWidget {
    Q_OBJECT
public:
    TechnicalDetailsPanel(const QString& prettyJson, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

private:
    void repaint();

    bool expanded_ = false;
    QAbstractButton* header_;
    QTextEdit* box_;
    QGraphicsOpacityEffect* boxOpacity_;
    QVariantAnimation* turn_;
    QVariantAnimation* fade_;
};
