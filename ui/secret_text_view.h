#pragma once

#include <QString>
#include <QWidget>

// Shows a secret text, such as a revealed mnemonic, that only this widget holds: painted in a
// framed box and wrapped at spaces, never selectable, with no context menu, so that nothing
// reaches the clipboard or the primary selection except what the owner copies on purpose.
//
//   auto* phrase = new SecretTextView(textFont(15), this);
//   phrase->setAccessibleName(translate("decrypt_seed_label"));
//   phrase->take(std::move(mnemonic));     // `mnemonic` is left empty
//   ...
//   secretClipboard().copy(phrase->secret());
//   phrase->wipeText();                    // overwritten, then gone
//
// The characters live in buffers of this widget alone (the text and the copy it lays out, with
// line breaks where the text has them); layouts made to paint or measure them last only that
// long, so wipeText() overwrites every copy in place. The accessible name and description are
// the owner's: they should say what is shown without carrying the text.
class SecretTextView : public QWidget {
    Q_OBJECT
public:
    explicit SecretTextView(const QFont& font, QWidget* parent = nullptr);
    // Wipes the text.
    ~SecretTextView() override;

    // Takes the text over; `text` is left empty. A text shown before is wiped.
    void take(QString&& text);
    // Overwrites the text and every copy of it the widget made, then shows nothing.
    void wipeText();
    bool isEmpty() const { return text_.isEmpty(); }
    // The text itself, for copying on purpose; do not keep it.
    const QString& secret() const { return text_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QString shown_; // text_ as laid out: line feeds become line separators, other controls spaces
};
