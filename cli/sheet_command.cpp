#include "cli/command.h"

namespace {
ExitCode runSheet(const ParsedArguments&) {
    throw usageError(QStringLiteral("the sheet command is not available yet"));
}
} // namespace

Command sheetCommand() {
    return {QStringLiteral("sheet"),
            QStringLiteral("write the HTML or PDF export sheet of one packet"),
            QStringLiteral("Usage: quillmark-cli sheet [FILE|-] (--html | --pdf) --out PATH "
                           "[--id ID] [--lang fr|en|es]\n"),
            {{QStringLiteral("--html"), false},
             {QStringLiteral("--pdf"), false},
             outOption,
             idOption,
             {QStringLiteral("--lang"), true}},
            true,
            true,
            runSheet};
}
