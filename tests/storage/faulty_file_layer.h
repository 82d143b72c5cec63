#pragma once

#include "storage/file_layer.h"

#include <QFile>

// The real file system, except under the given folders: a write there stops halfway through its
// temporary file as a full disk would, and a deletion there is refused.
class FaultyFileLayer : public DiskFileLayer {
public:
    void writeAtomically(const QString& path, const QByteArray& bytes) override {
        if (!isFaulty(path))
            return DiskFileLayer::writeAtomically(path, bytes);
        QFile temporary(path + temporarySuffix);
        if (temporary.open(QIODevice::WriteOnly | QIODevice::Truncate))
            temporary.write(bytes.left(bytes.size() / 2));
        throw FileError("Cannot write " + path.toStdString() + ".tmp: No space left on device");
    }
    void remove(const QString& path) override {
        if (isFaulty(path))
            throw FileError("Cannot delete " + path.toStdString() + ": Permission denied");
        DiskFileLayer::remove(path);
    }

    QStringList faultyFolders;

private:
    bool isFaulty(const QString& path) const {
        for (const QString& folder : faultyFolders)
            if (path.startsWith(folder + QLatin1Char('/')))
                return true;
        return false;
    }
};
