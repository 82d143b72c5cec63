#include "ui/unbroken_tokens.h"

#include <QRegularExpression>

QString withUnbrokenTokens(const QString& plain) {
    static const QRegularExpression token(QStringLiteral("\\b[A-Z0-9]{2,}(?:-[A-Z0-9]+)+\\b"));
    QString html;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(plain)) {
        html += plain.mid(done, match.capturedStart() - done).toHtmlEscaped();
        html += QStringLiteral("<span style=\"white-space:nowrap\">") +
                match.captured().toHtmlEscaped() + QStringLiteral("</span>");
        done = match.capturedEnd();
    }
    html += plain.mid(done).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}
