#pragma once

class KXAModuleRegistry;

// The service desk's app class ("F2SdskApp", the service-desk firm only).
void registerServiceDeskModule(KXAModuleRegistry& modules);
