#pragma once

#include "vault/seed_packet.h"

#include <functional>

class FileLayer;
class QObject;

// Deletes the seed's files from every location on a worker (another seed under the same Id
// stays), then counts a packet change and hands `done` whether every copy went, on `screen`'s
// thread and only while `screen` lives.
void deletePacketOnWorker(QObject* screen, FileLayer* files, const SeedPacket& seed,
                          std::function<void(bool deleted)> done);
