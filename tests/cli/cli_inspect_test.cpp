/*
 * Gives the inspect command packets in many written forms and checks the description it prints,
 * for which no password is passed. A table of renderers turns the same kind of packets into bytes;
 * the parametrized test sends those bytes as a file and through standard input, and
 * expectDescribed() looks for the fields in the output. The other tests cover input without a
 * packet, unreadable files, a damaged line, control characters and an iteration count out of
 * range.
 */
#include "cli_fixtures.h"

#include <algorithm>
#include <functional>

namespace {
QByteArray legacyString(const SeedPacket& packet) {
    // The packet's JSON in the URL-safe Base64 alphabet, with its trailing "=" signs kept, behind
    // a five-character prefix.
    return "QMv2:" + packetJsonText(packet).toUtf8().toBase64(QByteArray::Base64UrlEncoding);
}

// The text broken into lines of `width` characters, as a person copies it from a sheet.
QByteArray wrapped(const QByteArray& text, int width, const QByteArray& lineBreak) {
    QByteArray lines;
    // mid() returns what is left when fewer than `width` bytes remain: 100 bytes at width 40 give
    // lines of 40, 40 and 20. The last line gets a break too.
    for (qsizetype start = 0; start < text.size(); start += width)
        lines += text.mid(start, width) + lineBreak;
    return lines;
}

// One way to write packets down. `packetCount` is both the number of packets `render` needs in its
// list and the number inspect has to find.
struct InputForm {
    const char* name;
    int packetCount;
    std::function<QByteArray(const QList<SeedPacket>&)> render;
};

const QList<InputForm> inputForms{
    {"packet file", 1, [](const auto& p) { return packetJsonText(p[0]).toUtf8(); }},
    {"qmv1 backup", 2, [](const auto& p) { return jsonLine(p[0]) + jsonLine(p[1]); }},
    {"json backup", 2,
     [](const auto& p) {
         // Indented JSON spreads each packet over several lines, so this form cannot be read one
         // line at a time.
         return "[\n" + packetJsonPretty(p[0]).toUtf8() + ",\n" + packetJsonPretty(p[1]).toUtf8() +
                "\n]\n";
     }},
    {"legacy string", 1, [](const auto& p) { return legacyString(p[0]); }},
    {"legacy lines among notes", 2,
     [](const auto& p) {
         // mid(5) cuts off "QMv2:", so the same content stands behind "QMv1:". The notes and blank
         // lines around must be passed over silently, as the test expects no error output.
         return "my backups\n\n" + legacyString(p[0]) +
                "\n# old QR\nQMv1:" + legacyString(p[1]).mid(5) + "\n";
     }},
    {"packet copied from a sheet", 1,
     [](const auto& p) { return wrapped(packetJsonText(p[0]).toUtf8(), 64, "\r\n"); }},
    {"legacy string copied from a sheet", 1,
     [](const auto& p) { return wrapped(legacyString(p[0]), 40, "\n"); }},
    {"byte-order mark", 1,
     [](const auto& p) { return "\xEF\xBB\xBF" + packetJsonText(p[0]).toUtf8(); }},
};

class InspectFormTest : public CliTest, public ::testing::WithParamInterface<InputForm> {};

// Finds the heading of each packet and looks for its fields from there on. The heading holds the
// total, so one packet too many or too few gives "of 3" instead of "of 2" and fails. The 1000
// iterations are the cost set by corePacket().
void expectDescribed(const QByteArray& out, const QList<SeedPacket>& packets) {
    for (qsizetype i = 0; i < packets.size(); ++i) {
        const SeedPacket& packet = packets[i];
        const qsizetype at = out.indexOf(
            QStringLiteral("Packet %1 of %2\n").arg(i + 1).arg(packets.size()).toUtf8());
        ASSERT_GE(at, 0) << out.constData();
        const QByteArray block = out.mid(at);
        for (const QString& line : {QStringLiteral("Label      ") + packet.label,
                                    QStringLiteral("Id         ") + packet.id,
                                    QStringLiteral("Created    ") + packet.createdUtc,
                                    QStringLiteral("Algorithm  AES-256-GCM"),
                                    QStringLiteral("KDF        PBKDF2-SHA512, 1000 iterations")})
            EXPECT_TRUE(block.contains(line.toUtf8())) << line.toStdString() << "\n"
                                                       << out.constData();
    }
}

TEST_P(InspectFormTest, DescribesEveryPacketFromFileAndFromStandardInput) {
    const InputForm& form = GetParam();
    // The second label, used by the forms with two packets, has accented letters and so checks
    // that UTF-8 gets through.
    QList<SeedPacket> packets{corePacket(QStringLiteral("Main Ledger"))};
    if (form.packetCount == 2)
        packets.append(corePacket(QStringLiteral("Été 2024")));
    const QByteArray input = form.render(packets);
    const QString file = writeFile(QStringLiteral("input"), input);

    // The same bytes arrive by file name, by "-" and with no argument, the last two on standard
    // input. In the first case standard input is empty, so the packets can only come from the
    // file.
    for (const auto& [arguments, stdinBytes] :
         {std::pair{QStringList{"inspect", file}, QByteArray()},
          std::pair{QStringList{"inspect", "-"}, input},
          std::pair{QStringList{"inspect"}, input}}) {
        const CliRun run = runCli(arguments, stdinBytes);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
        expectDescribed(run.out, packets);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, InspectFormTest, ::testing::ValuesIn(inputForms),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "byte-order mark" becomes "byte_order_mark". A form with
                             // any other sign in its name needs one more replacement here.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

using InspectTest = CliTest;

TEST_F(InspectTest, InputWithoutPacketIsRefusedWithExitCodeTwo) {
    // Input of nothing but white space counts as empty. The others have content but no packet,
    // even where it is valid JSON, as 42 is, or starts with a known prefix.
    const struct {
        QByteArray content;
        const char* message;
    } cases[] = {
        {"", "is empty"},
        {" \n\r\n", "is empty"},
        {"42", "no packet found"},
        {"hello\nworld\n", "no packet found"},
        {"{\"Salt\": \"x\"}", "no packet found"}, // a JSON object without the cipher fields
        {"QMv2:not base64!", "no packet found"},
    };
    for (const auto& input : cases) {
        const CliRun run = runCli({"inspect", "-"}, input.content);
        EXPECT_EQ(run.exitCode, 2) << input.content.constData();
        EXPECT_TRUE(run.err.contains(input.message)) << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(InspectTest, UnreadableFileIsRefusedWithExitCodeTwo) {
    // A missing file and a folder given as a file: in both cases the message has to name the path.
    for (const QString& file : {path(QStringLiteral("missing.json")), root.path()}) {
        const CliRun run = runCli({"inspect", file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(file.toUtf8())) << run.err.constData();
    }
}

TEST_F(InspectTest, DamagedBackupLineIsReportedAndTheOthersListed) {
    const SeedPacket first = corePacket(QStringLiteral("first"));
    const SeedPacket second = corePacket(QStringLiteral("second"));
    QByteArray damaged = jsonLine(corePacket(QStringLiteral("lost")));
    damaged.chop(20);
    const QString file = writeFile(QStringLiteral("backup.qmv1"),
                                   jsonLine(first) + damaged + "\n" + jsonLine(second));

    const CliRun run = runCli({"inspect", file});

    // One damaged line does not make the command fail. It is not counted either: the two others
    // are described as 1 of 2 and 2 of 2.
    EXPECT_EQ(run.exitCode, 0);
    expectDescribed(run.out, {first, second});
    EXPECT_TRUE(run.err.contains("line 2 of " + file.toUtf8())) << run.err.constData();
}

// A label is outside text shown on the user's terminal: it must not be able to send escape
// sequences or reverse the direction of what follows.
TEST_F(InspectTest, ControlCharactersOfFieldsAreShownEscaped) {
    // ESC ] 0 ; up to BEL is the terminal sequence that sets a window title, and U+202E makes
    // "gpj.exe" read as "exe.jpg". The Id below carries the sequence that clears the screen.
    SeedPacket packet = corePacket(QStringLiteral("\x1b]0;owned\x07Ledger\u202Egpj.exe"));
    packet.id = QStringLiteral("id\x1b[2J");
    const CliRun run = runCli({"inspect", packetFile(packet)});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.out.contains('\x1b'));
    EXPECT_FALSE(run.out.contains('\x07'));
    EXPECT_FALSE(run.out.contains(QStringLiteral("\u202E").toUtf8()));
    // The characters are replaced, not dropped: each appears as a backslash, "u" and its
    // hexadecimal code in braces, at least four digits long.
    EXPECT_TRUE(run.out.contains("\\u{001b}]0;owned\\u{0007}Ledger\\u{202e}gpj.exe"))
        << run.out.constData();
    EXPECT_TRUE(run.out.contains("id\\u{001b}[2J"));
}

TEST_F(InspectTest, RefusedDerivationCostIsPointedOut) {
    SeedPacket packet = corePacket(QStringLiteral("hostile"));
    // Set after encryption, which ran with 1000 iterations, so the test stays quick. The value
    // still fits a signed 32-bit integer, whose maximum is 2,147,483,647, so the range check is
    // what has to catch it.
    packet.kdfIterations = 2'000'000'000;
    const CliRun run = runCli({"inspect", packetFile(packet)});

    // The packet is still described with code 0, and the remark about its cost is part of the
    // standard output.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("KdfIterations 2000000000 is outside 1..10000000"))
        << run.out.constData();
}
} // namespace
