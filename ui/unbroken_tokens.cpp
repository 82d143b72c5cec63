/*
 * Copies the text through piece by piece and alters only the hyphens inside matched tokens.
 */
#include "ui/unbroken_tokens.h"

#include <QRegularExpression>

QString withUnbrokenTokens(const QString& plain) {
    // The part before the first hyphen needs two characters: AES-256 matches, X-1 does not.
    static const QRegularExpression token(QStringLiteral("\\b[A-Z0-9]{2,}(?:-[A-Z0-9]+)+\\b"));
    static const QString joinedHyphen = QStringLiteral("-\u2060");
    QString text;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(plain)) {
        text += plain.mid(done, match.capturedStart() - done);
        text += match.captured().replace(QLatin1Char('-'), joinedHyphen);
        done = match.capturedEnd();
    }
    return text + plain.mid(done);
}
