#include "platform/private_module.h"

#include <QFileInfo>

#include <dlfcn.h>

QString privateModulePath(const char* fileName) {
    Dl_info info{};
    // Without a folder the bare name comes back, which PrivateModule refuses to load.
    if (dladdr(reinterpret_cast<void*>(&privateModulePath), &info) == 0 || !info.dli_fname)
        return QString::fromLatin1(fileName);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/') +
           QLatin1String(fileName);
}

PrivateModule::PrivateModule(QString path, const char* factoryName)
    : path_(std::move(path))
    , factoryName_(factoryName) {}

void* PrivateModule::load() {
    std::call_once(once_, [this] {
        // A bare name would send the loader through LD_LIBRARY_PATH and the cache.
        if (!QFileInfo(path_).isAbsolute()) {
            failure_ = path_ + QStringLiteral(": not an absolute path");
            return;
        }
        void* handle = dlopen(path_.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            factory_ = dlsym(handle, factoryName_);
        if (!factory_)
            failure_ = QString::fromLocal8Bit(dlerror());
    });
    return factory_;
}
