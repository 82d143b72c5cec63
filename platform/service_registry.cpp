/*
 * Holds the process-wide registry, built on the first services() call.
 */
#include "platform/service_registry.h"

ServiceRegistry& services() {
    static ServiceRegistry registry;
    return registry;
}
