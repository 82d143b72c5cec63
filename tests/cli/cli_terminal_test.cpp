// The tool at a console: secrets typed without echo, progress shown, the terminal restored.
#include "cli_fixtures.h"

#include <csignal>

namespace {
using TerminalTest = CliTest;

TEST_F(TerminalTest, PasswordIsNotEchoedAndTheWorkIsShown) {
    const QString file = packetFile(corePacket(QStringLiteral("main")));
    TerminalSession session({"decrypt", file});

    // Typing starts once the prompt is on screen. Keys sent earlier could reach a terminal that
    // still echoes, and the password would show up.
    ASSERT_TRUE(session.waitFor("Password: "));
    session.type(testPassword.toUtf8() + '\n');

    EXPECT_EQ(session.finish(), 0) << session.screen().constData();
    EXPECT_TRUE(session.screen().contains(testMnemonic.toUtf8()));
    EXPECT_TRUE(session.screen().contains("Deriving key…"));
    EXPECT_FALSE(session.screen().contains(testPassword.toUtf8()));
    // Asked after finish(), so this is about the state the tool leaves the terminal in, not about
    // the prompt.
    EXPECT_TRUE(session.echoes());
}

// The pasted packet shows as typed (so the terminal does echo), the password after it does not.
TEST_F(TerminalTest, PastedPacketIsEchoedButThePasswordAfterItIsNot) {
    const SeedPacket packet = corePacket(QStringLiteral("pasted"));
    TerminalSession session({"decrypt"});

    ASSERT_TRUE(session.waitFor("press Ctrl+D"));
    // \x04 is Ctrl+D. It ends the input because the newline before it has completed the line; in
    // the middle of a line it would only hand over the pending text.
    session.type(packetJsonText(packet).toUtf8() + "\n\x04");
    ASSERT_TRUE(session.waitFor("Password: "));
    session.type(testPassword.toUtf8() + '\n');

    EXPECT_EQ(session.finish(), 0) << session.screen().constData();
    EXPECT_TRUE(session.screen().contains(packet.salt.toUtf8()));
    EXPECT_TRUE(session.screen().contains(testMnemonic.toUtf8()));
    EXPECT_FALSE(session.screen().contains(testPassword.toUtf8()));
}

TEST_F(TerminalTest, MnemonicAndPasswordsAreNotEchoedWhenEncrypting) {
    TerminalSession session({"encrypt", "--out", path(QStringLiteral("out"))});

    ASSERT_TRUE(session.waitFor("Mnemonic (one line): "));
    session.type(testMnemonic.toUtf8() + '\n');
    ASSERT_TRUE(session.waitFor("Password: "));
    session.type("first password\n");
    ASSERT_TRUE(session.waitFor("Repeat password: "));
    session.type("second password\n");

    EXPECT_EQ(session.finish(), 2);
    EXPECT_TRUE(session.screen().contains("the two passwords do not match"));
    // For the mnemonic a single word is looked for, so a partial echo fails too.
    for (const QByteArray& secret :
         {QByteArray("abandon"), QByteArray("first password"), QByteArray("second password")})
        EXPECT_FALSE(session.screen().contains(secret)) << secret.constData();
    EXPECT_TRUE(session.echoes());
}

TEST_F(TerminalTest, InterruptAtThePromptRestoresTheEcho) {
    const QString file = packetFile(corePacket(QStringLiteral("main")));
    TerminalSession session({"verify", file});

    ASSERT_TRUE(session.waitFor("Password: "));
    // Without this check the last one would pass even for a tool that never switched the echo off.
    EXPECT_FALSE(session.echoes());
    // \x03 is Ctrl+C, which the terminal turns into SIGINT. The exit code follows the shell
    // convention for an end by signal: 128 + 2 = 130.
    session.type("\x03");

    EXPECT_EQ(session.finish(), 128 + SIGINT);
    EXPECT_TRUE(session.echoes());
}
} // namespace
