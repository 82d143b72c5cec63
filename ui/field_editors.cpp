#include "ui/field_editors.h"

#include "lock/wipe.h"
#include "workflows/secret_clipboard.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <limits>
#include <memory>

namespace {
// Runs `handle`, which may put the selected text on the primary selection (a line edit does so
// after every selecting key and mouse release, and offers no hook to stop it), and takes the
// selection back at once if it did: before the event loop runs again, so no other program
// receives it.
void withoutPrimarySelection(const std::function<void()>& handle) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool changed = false;
    const QMetaObject::Connection watch =
        QObject::connect(clipboard, &QClipboard::selectionChanged, [&changed] { changed = true; });
    handle();
    QObject::disconnect(watch);
    if (changed && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
}

// Points the context menu's Copy and Cut, found by their names, at the secret copies of the
// editor.
void rerouteCopyAndCut(QMenu* menu, QObject* editor, const std::function<void()>& copy,
                       const std::function<void()>& cut) {
    const std::pair<const char*, const std::function<void()>*> actions[] = {{"edit-copy", &copy},
                                                                            {"edit-cut", &cut}};
    for (const auto& [name, run] : actions) {
        if (QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, editor, *run);
        }
    }
}

// The entries of QLineEdit's menu carry no names to be found by (Qt 6.4), so what they copy is
// taken back instead: whatever an entry put on the clipboard goes again through the secret
// clipboard as soon as the entry has run, before the event loop runs again and another program
// can ask for it.
void copyMenuEntriesSecretly(QMenu* menu) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto copied = std::make_shared<bool>(false);
    QObject::connect(clipboard, &QClipboard::dataChanged, menu, [copied] { *copied = true; });
    for (QAction* action : menu->actions()) {
        QObject::connect(action, &QAction::triggered, menu, [clipboard, copied] {
            if (!*copied)
                return;
            const QString text = clipboard->text();
            clipboard->clear();
            if (!text.isEmpty())
                secretClipboard().copy(text);
            *copied = false;
        });
    }
}

void popUp(QMenu* menu, const QContextMenuEvent* event) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
} // namespace

void FieldLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!secret_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySecretly();
    } else if (event->matches(QKeySequence::Cut)) {
        cutSecretly();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        end(true);
        cutSecretly();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        cutSecretly();
    } else {
        withoutPrimarySelection([&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    event->accept();
}

void FieldLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (secret_)
        withoutPrimarySelection([&] { QLineEdit::mouseReleaseEvent(event); });
    else
        QLineEdit::mouseReleaseEvent(event);
}

void FieldLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!secret_) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    copyMenuEntriesSecretly(menu);
    popUp(menu, event);
}

// Hidden characters are not copied, as QLineEdit itself refuses to.
void FieldLineEdit::copySecretly() {
    if (echoMode() == QLineEdit::Normal && hasSelectedText())
        secretClipboard().copy(selectedText());
}

void FieldLineEdit::cutSecretly() {
    if (isReadOnly() || !hasSelectedText())
        return;
    copySecretly();
    del();
}

void FieldTextEdit::setSecret(bool secret) {
    secret_ = secret;
    setInputMethodHints(secret ? Qt::ImhSensitiveData | Qt::ImhNoPredictiveText : Qt::ImhNone);
}

// Every way text leaves the editor by itself passes here: the primary selection, a drag, copy
// and cut. A secret text leaves by none of them (copy and cut take the secret way instead).
QMimeData* FieldTextEdit::createMimeDataFromSelection() const {
    if (secret_)
        return new QMimeData;
    return QPlainTextEdit::createMimeDataFromSelection();
}

void FieldTextEdit::insertFromMimeData(const QMimeData* source) {
    if (maxLength_ < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.truncate(room());
    if (!text.isEmpty()) {
        insertPlainText(text);
        ensureCursorVisible();
    }
    wipe(text);
}

qsizetype FieldTextEdit::room() const {
    if (maxLength_ < 0)
        return std::numeric_limits<qsizetype>::max();
    const QTextCursor cursor = textCursor();
    const qsizetype held = document()->characterCount() - 1; // without the closing separator
    return std::max<qsizetype>(0, maxLength_ - held +
                                      (cursor.selectionEnd() - cursor.selectionStart()));
}

void FieldTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().size() <= room()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(event->commitString().left(room()), event->replacementStart(),
                        event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void FieldTextEdit::keyPressEvent(QKeyEvent* event) {
    // Printable text and line breaks add characters; every other key (moves, deletions,
    // shortcuts) goes through.
    const bool types = !event->text().isEmpty() &&
                       (event->text().at(0).isPrint() || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter);
    if (types && event->text().size() > room()) {
        event->accept();
        return;
    }
    if (secret_ && event->matches(QKeySequence::Copy)) {
        copySecretly();
        event->accept();
    } else if (secret_ && event->matches(QKeySequence::Cut)) {
        cutSecretly();
        event->accept();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void FieldTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!secret_) {
        QPlainTextEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu(event->pos());
    rerouteCopyAndCut(
        menu, this, [this] { copySecretly(); }, [this] { cutSecretly(); });
    popUp(menu, event);
}

void FieldTextEdit::copySecretly() {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    // The cursor marks line ends with paragraph separators; the clipboard gets line feeds.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    secretClipboard().copy(text);
}

void FieldTextEdit::cutSecretly() {
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !cursor.hasSelection())
        return;
    copySecretly();
    cursor.removeSelectedText();
}
