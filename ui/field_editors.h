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

class FieldTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setSecret(bool secret);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void copySecretly();
    void cutSecretly();

    bool secret_ = false;
};
