#pragma once

#include <QString>

#include <functional>

class FileLayer;
class QObject;

// Deletes the packet `id` from every location on a worker, then counts a packet change and hands
// `done` whether every copy went, on `screen`'s thread and only while `screen` lives.
void deletePacketOnWorker(QObject* screen, FileLayer* files, const QString& id,
                          std::function<void(bool deleted)> done);
