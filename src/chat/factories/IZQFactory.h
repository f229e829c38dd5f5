/*
 * Gives callers the connection manager, settings provider and notifier through one interface, so
 * they need not know how these are built or kept.
 */
#pragma once

#include <memory>

#include "src/transport/commands/queue/Interface.h"

class IZQNotifier;
class IZQSettingsProvider;
class ZQConnectionManager;

// The chat core of one user.
class IZQFactory : public Interface<IZQFactory> {
public:
    ~IZQFactory() override = default;
    virtual std::shared_ptr<ZQConnectionManager> resolveZQConnectionManager() = 0;
    virtual std::shared_ptr<IZQSettingsProvider> resolveZQSettingsProvider() = 0;
    virtual std::shared_ptr<IZQNotifier> resolveZQNotifier() = 0;
};
