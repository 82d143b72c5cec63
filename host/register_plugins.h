#pragma once

class QWidget;
class ServiceRegistry;

// Registers every Linux platform service, in the fixed order the application expects.
void registerPlugins(ServiceRegistry& registry, QWidget& mainWindow);
