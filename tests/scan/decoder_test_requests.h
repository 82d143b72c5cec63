#pragma once

#include <QByteArray>

// Compiled into the decoder's test variant alone (QUILLMARK_DECODER_TEST_REQUESTS), never into
// the installed decoder: "file" bytes that start with "test:" ask it to misbehave after it is
// confined, as a decoder taken over by a hostile file would. Other bytes are decoded as usual.
// A process that survives a request it should die of answers a payload saying so.
//   test:crash        dies of a segmentation fault
//   test:socket       opens a socket
//   test:exec         starts /bin/true
//   test:spin         never ends
//   test:garbage      answers what is not a reply
//   test:read:PATH    answers the first bytes of the file at PATH as a payload, none when the
//                     open fails
//   test:write:PATH   creates the file at PATH and answers no payload
void runTestRequest(const QByteArray& bytes);
