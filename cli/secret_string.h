#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// Overwrites the text's buffer with zeros when this object is its only holder, then empties it.
// A buffer still shared with another holder is left to that holder.
void wipe(QString& text);
void wipe(QByteArray& bytes);

// A password or mnemonic that is wiped when it goes out of scope. Move-only, so that no copy
// outlives it unnoticed.
class SecretString {
public:
    explicit SecretString(QString text)
        : text_(std::move(text)) {}
    SecretString(SecretString&& other) noexcept
        : text_(std::exchange(other.text_, QString())) {}
    SecretString& operator=(SecretString&&) = delete;
    SecretString(const SecretString&) = delete;
    SecretString& operator=(const SecretString&) = delete;
    ~SecretString() { wipe(text_); }

    const QString& text() const { return text_; }

private:
    QString text_;
};
