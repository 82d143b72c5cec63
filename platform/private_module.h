#pragma once

#include <QString>

#include <mutex>

// Code that only some actions need (the keyring's libsecret, the PDF step's qpdf) lives in
// modules beside the application library, so that starting the app never maps those libraries.

// `fileName` in the folder of the binary that holds this code: in the app, that of
// libquillmark_app.so, where its modules are installed.
QString privateModulePath(const char* fileName);

// One module and its one factory function, loaded on the first call from an absolute path (never
// through a search path) and kept for the rest of the run: objects it made may still be alive.
// Safe to call from several threads.
class PrivateModule {
public:
    PrivateModule(QString path, const char* factoryName);

    // The factory, or null when the module or its factory cannot be loaded (failure() says why).
    template <class Factory> Factory factory() { return reinterpret_cast<Factory>(load()); }
    // Path and loader message of the failed load, for developers; empty after a success.
    QString failure() const { return failure_; }

private:
    void* load();

    QString path_;
    const char* factoryName_;
    std::once_flag once_;
    void* factory_ = nullptr;
    QString failure_;
};
