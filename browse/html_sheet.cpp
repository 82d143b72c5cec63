/*
 * Builds a printable backup page as one HTML string. buildHtmlSheet opens the document, then
 * appends the lines of head, with the embedded style rules, and of body, which takes its table
 * from recordTable. Everything is gathered in string lists and joined with newlines at the end.
 * The small row helpers insert what they get as it is, so packet fields and translations are
 * escaped by their callers, once each. No state is kept between calls; the clock value arrives as
 * an argument.
 */
#include "browse/html_sheet.h"

#include "browse/sheet_common.h"
#include "i18n/translate.h"
#include "vault/seed_packet.h"

#include <QStringList>

namespace {

// Translations go through the same escaping as packet data, so a "<" or "&" in a language file
// shows up as that character and cannot break the markup.
QString escapedText(const char* key) {
    return escapeHtml(translate(QLatin1String(key)));
}

// Each array entry becomes one line of the style element. Adjacent literals without a comma
// between them are glued together with nothing added, so a missing comma silently merges two rules
// and a split literal must carry its own spaces. The entries are written out raw, CSS comments
// included, and class names such as rec, fill, qr and lbl must match those used in recordTable,
// fillRow and body.
const char* const styleSheet[] = {
    "/* Schéma clair uniquement (en plus de la balise meta) : les modes sombres automatiques des "
    "navigateurs mobiles inverseraient la page, et un QR code inversé ne se scanne pas. */",
    ":root{color-scheme:only light;--ink:#111116;--ink-2:#3F3F4B;--ink-3:#5E5E72;"
    "--rule:#E2E2EA;--accent:#6D28D9;--alert:#C0182B}",
    "*{box-sizing:border-box}",
    "html{background:#fff}",
    "/* Ligatures désactivées : le paquet est du Base64 et du JSON pleins de « == » et de « // », "
    "recopiés à la main ; une ligature lue comme un seul caractère donne un paquet qui ne se "
    "déchiffre plus. */",
    "body{background:#fff;color:var(--ink);font-family:\"JetBrains Mono\",\"JetBrains Mono NL\","
    "ui-monospace,SFMono-Regular,Menlo,Consolas,\"DejaVu Sans Mono\",\"Liberation Mono\","
    "\"Courier New\",monospace;font-variant-ligatures:none;"
    "font-feature-settings:\"liga\" 0,\"calt\" 0;font-synthesis:none;font-size:13px;"
    "line-height:1.5;margin:0;padding:48px 24px 64px;-webkit-text-size-adjust:100%;"
    "text-size-adjust:100%}",
    ".sheet{max-width:660px;margin:0 auto}",
    ".bar{height:2px;background:var(--accent)}",
    "h1{margin-top:12px;font-size:15px;font-weight:700;letter-spacing:.26em;"
    "text-transform:uppercase}",
    ".issued{margin-top:6px;font-size:11px;letter-spacing:.05em;color:var(--ink-3)}",
    ".alert{margin-top:14px;font-size:11px;font-weight:700;color:var(--alert)}",
    ".rec{width:100%;border-collapse:collapse;table-layout:fixed;margin-top:16px;"
    "border-top:1px solid var(--rule);border-bottom:1px solid var(--rule)}",
    ".rec th{width:36%;padding:5px 14px 5px 0;text-align:left;vertical-align:top;"
    "font-size:10px;font-weight:700;letter-spacing:.14em;text-transform:uppercase;"
    "color:var(--accent)}",
    ".rec td{padding:5px 0;vertical-align:top;font-size:12px;color:var(--ink);"
    "word-break:break-all;overflow-wrap:anywhere}",
    ".rec tr+tr th,.rec tr+tr td{border-top:1px solid var(--rule)}",
    ".rec tr.fill td{height:28px}",
    ".qr{margin-top:20px;overflow-x:auto;page-break-inside:avoid;break-inside:avoid}",
    ".qr img{display:block;margin:0 auto;background:#fff;width:480px;height:480px;"
    "image-rendering:pixelated;image-rendering:crisp-edges}",
    ".lbl{margin-top:18px;font-size:10px;font-weight:700;letter-spacing:.14em;"
    "text-transform:uppercase;color:var(--accent)}",
    "ol{margin-top:6px;padding-left:24px;font-size:11px;color:var(--ink-2)}",
    "li{margin-top:3px}",
    "li::marker{color:var(--accent);font-weight:700}",
    "pre{margin-top:16px;padding:12px 14px;background:#fff;border:1px solid var(--rule);"
    "font-family:inherit;font-variant-ligatures:none;font-feature-settings:\"liga\" 0,"
    "\"calt\" 0;font-size:11px;line-height:1.8;letter-spacing:.02em;color:var(--ink);"
    "white-space:pre-wrap;word-break:break-all;overflow-wrap:anywhere;"
    "page-break-inside:avoid;break-inside:avoid}",
    ".foot{margin-top:16px;padding-top:10px;border-top:1px solid var(--rule);font-size:10px;"
    "letter-spacing:.05em;color:var(--ink-3)}",
    "@page{size:A4;margin:12mm}",
    "@media print{body{padding:0}.sheet{max-width:none}}",
};

// Both arguments must already be HTML. The two-argument form of arg fills both places in one pass,
// so a label or value that itself contains "%1" or "%2" stays as it is; two chained calls would
// substitute into the text inserted first.
QString row(const QString& label, const QString& value) {
    return QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(label, value);
}

// An empty cell to be written in by hand. The fill class gives it its height of 28px, as a row
// without content would otherwise shrink to its label.
QString fillRow(const QString& label) {
    return QStringLiteral("<tr class=\"fill\"><th>%1</th><td></td></tr>").arg(label);
}

// The charset declared here is a promise about the bytes: whoever saves the returned string has to
// encode it as UTF-8, or accented translations and the style comments come out garbled.
QStringList head() {
    QStringList lines{
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"),
        QStringLiteral("<meta name=\"color-scheme\" content=\"light\">"),
        QStringLiteral("<meta name=\"robots\" content=\"noindex,nofollow,noarchive\">"),
        QStringLiteral("<title>Quillmark Backup</title>"),
        QStringLiteral("<style>"),
    };
    // The rules hold accented letters and French quotation marks, so they are decoded as UTF-8; a
    // Latin-1 conversion would turn each of those into two or more wrong characters.
    for (const char* rule : styleSheet)
        lines << QString::fromUtf8(rule);
    lines << QStringLiteral("</style>") << QStringLiteral("</head>");
    return lines;
}

QStringList recordTable(const SeedPacket& packet) {
    // Assembled from pieces that are already escaped, which is why it goes into its row without
    // another escapeHtml. A second pass would show "&amp;amp;" in the source for a single "&".
    // With 600000 iterations the cell reads as the name, then "(600000", the translated word and
    // ")".
    const QString kdf = escapeHtml(packet.kdf) + QStringLiteral(" (") +
                        QString::number(packet.kdfIterations) + QLatin1Char(' ') +
                        escapedText("export_iterations") + QLatin1Char(')');
    return {
        QStringLiteral("<table class=\"rec\">"),
        row(QStringLiteral("ID"), escapeHtml(packet.id)),
        row(QStringLiteral("Label"), escapeHtml(sheetLabel(packet))),
        row(escapedText("export_algorithm"), escapeHtml(packet.algorithm)),
        row(QStringLiteral("KDF"), kdf),
        row(QStringLiteral("Date"), escapeHtml(packet.createdUtc)),
        fillRow(escapedText("export_field_hint")),
        fillRow(escapedText("export_field_place")),
        QStringLiteral("</table>"),
    };
}

// Expects qrPngBase64 as plain Base64 without the data URI prefix, which is added here. That
// alphabet has no quotes, "&" or "<", so it can stand inside the src attribute unescaped.
QStringList body(const SeedPacket& packet, const QString& qrPngBase64, const QString& version,
                 const QDateTime& now) {
    QStringList lines{
        QStringLiteral("<body>"),
        QStringLiteral("<div class=\"sheet\">"),
        QStringLiteral("<div class=\"bar\"></div>"),
        QStringLiteral("<h1>QUILLMARK BACKUP</h1>"),
        QStringLiteral("<p class=\"issued\">%1 %2 UTC</p>")
            .arg(escapedText("export_date_prefix"), issuedAt(now)),
        QStringLiteral("<p class=\"alert\">%1</p>").arg(escapedText("export_pw_warn")),
    };
    lines << recordTable(packet);
    // The image's width and height attributes repeat the 480px of the ".qr img" rule; change both
    // together. In the pre element below, the packet text is wrapped before it is escaped:
    // breaking lines afterwards could cut an entity such as "&amp;" in two and would count its
    // five characters instead of the one that is displayed.
    lines << QStringLiteral("<div class=\"qr\">")
          << QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"480\" height=\"480\" "
                            "alt=\"QR\">")
                 .arg(qrPngBase64)
          << QStringLiteral("</div>")
          << QStringLiteral("<p class=\"lbl\">%1</p>").arg(escapedText("export_howto"))
          << QStringLiteral("<ol>")
          << QStringLiteral("<li>%1</li>").arg(escapedText("export_step_app"))
          << QStringLiteral("<li>%1</li>").arg(escapedText("export_scan_hint"))
          << QStringLiteral("<li>%1</li>").arg(escapedText("export_step_pwd"))
          << QStringLiteral("</ol>")
          << QStringLiteral("<pre>%1</pre>").arg(escapeHtml(wrapPacketText(packetJsonText(packet))))
          << QStringLiteral("<p class=\"foot\">Quillmark v%1 - %2</p>")
                 .arg(version, escapedText("export_footer"))
          << QStringLiteral("</div>") << QStringLiteral("</body>");
    return lines;
}

} // namespace

QString escapeHtml(const QString& text) {
    QString escaped = text;
    // The ampersand has to go first. Replaced last, it would also hit the entities just made, and
    // "<" would end up as "&amp;lt;" instead of "&lt;".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

QString buildHtmlSheet(const SeedPacket& packet, const QString& qrPngBase64, const QString& version,
                       const QDateTime& now) {
    QStringList lines{QStringLiteral("<!DOCTYPE html>"),
                      QStringLiteral("<html lang=\"%1\">").arg(currentLanguage())};
    // Appending a list to a list adds its lines one by one, so the final join puts one newline
    // between all of them and none after the closing html tag.
    lines << head() << body(packet, qrPngBase64, version, now) << QStringLiteral("</html>");
    return lines.join(QLatin1Char('\n'));
}
