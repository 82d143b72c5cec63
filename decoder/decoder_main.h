#pragma once

// The decoder process: `arguments` are the file's format (ScanFormat as a number), the language
// of the messages and the PDF rendering budget in milliseconds. It loads what that format needs,
// confines itself (confinement.h), reads the file's bytes from its standard input, decodes them
// and writes the reply (scan/decoder_reply.h) to its standard output. It never returns: the exit
// status is 0 after a reply, anything else when it could not give one.
[[noreturn]] void runDecoder(int argumentCount, char** arguments);
