#include "platform/private_module.h"

#include <QFileInfo>

#include <dlfcn.h>

QString privateModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&privateModuleFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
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
