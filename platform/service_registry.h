#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

// The platform services the application reaches, filled once by the host at start-up (and by
// tests with fakes). Each service interface names itself with a static `serviceName`.
class ServiceRegistry {
public:
    template <class Service> void add(std::shared_ptr<Service> service) {
        services_[std::type_index(typeid(Service))] = std::move(service);
        order_.append(QString::fromLatin1(Service::serviceName));
    }

    // The service, or nullptr when none was registered.
    template <class Service> Service* find() const {
        auto it = services_.find(std::type_index(typeid(Service)));
        return it == services_.end() ? nullptr : static_cast<Service*>(it->second.get());
    }

    // The service; a missing registration is a programming error of the host or the test.
    template <class Service> Service& get() const {
        if (auto* service = find<Service>())
            return *service;
        throw std::logic_error(std::string("service not registered: ") + Service::serviceName);
    }

    // Service names in the order they were registered.
    QStringList registrationOrder() const { return order_; }

    void clear() {
        services_.clear();
        order_.clear();
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> services_;
    QStringList order_;
};

// The one registry of the running application.
ServiceRegistry& services();
