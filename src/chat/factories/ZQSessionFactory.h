#pragma once

#include <memory>

#include "src/chat/factories/IZQSessionFactory.h"

class ICommandQueuer;
class IPullRequester;
class IZQNotifier;
class IZQSettingsProvider;

// Builds one complete session graph per sign-on: its own user repository with the local user,
// message factory, room collections, freshness, command factories, requester, room factory,
// heartbeat and push processor. Only the request sender, settings, notifier and command queue are
// shared with the rest of the chat core.
class ZQSessionFactory : public IZQSessionFactory {
public:
    ZQSessionFactory(std::shared_ptr<IPullRequester> requester, std::shared_ptr<IZQSettingsProvider> settingsProvider,
                     std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IZQNotifier> notifier);
    std::shared_ptr<ZQSession> createSession(int userId, const std::string& userName,
                                             int heartbeatIntervalSeconds) override;

private:
    std::shared_ptr<IPullRequester> requester_;
    std::shared_ptr<IZQSettingsProvider> settingsProvider_;
    std::shared_ptr<ICommandQueuer> commandQueue_;
    std::shared_ptr<IZQNotifier> notifier_;
};
