#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// No location could be written.
class SaveFailedError : public std::runtime_error {
public:
    explicit SaveFailedError(const QString& lastError)
        : std::runtime_error(
              ("Failed to save seed to any storage location. " + lastError).toStdString()) {}
};

// Some locations were written, at least one was not.
class PartialSaveError : public std::runtime_error {
public:
    PartialSaveError(int saved, int failed, const QString& lastError, QStringList missed = {})
        : std::runtime_error(QStringLiteral("Saved to %1 of %2 locations. %3")
                                 .arg(saved)
                                 .arg(saved + failed)
                                 .arg(lastError)
                                 .toStdString())
        , saved(saved)
        , failed(failed)
        , lastError(lastError)
        , missed(std::move(missed)) {}

    int saved;
    int failed;
    QString lastError;
    QStringList missed; // the location paths that were not written, in the order tried
};

// Copy repair met copies of the seed with another label or date and wrote nothing: the user
// chooses the version to keep.
class VersionsDifferError : public std::runtime_error {
public:
    explicit VersionsDifferError(QStringList files)
        : std::runtime_error("Copies of this seed differ in their label or date; choose the "
                             "version to keep.")
        , files(std::move(files)) {}

    QStringList files; // the copies that differ from the packet's text
};
