#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

class QMimeData;

// The editors inside TextField. In secret mode (TextField::setSecret) their text never reaches
// the primary selection, and copy and cut, by key or from the context menu, go to the secret
// clipboard instead of the plain one.

class FieldLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    void setSecret(bool secret) { secret_ = secret; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void copySecretly();
    void cutSecretly();

    bool secret_ = false;
};

// With a maximum length, a key that would type past it does nothing, and what a paste, a drop or
// an input method brings is cut to the room left (before it reaches the document, so a huge paste
// is never laid out).
class FieldTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setSecret(bool secret);
    void setMaxLength(int characters) { maxLength_ = characters; }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void copySecretly();
    void cutSecretly();
    // The characters an insertion at the cursor may add, the selection it replaces counted free;
    // unbounded without a maximum length.
    qsizetype room() const;

    bool secret_ = false;
    int maxLength_ = -1;
};
