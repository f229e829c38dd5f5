#pragma once

#include <memory>
#include <string>

#include "src/transport/commands/queue/Interface.h"

class ZQSession;

// Builds one complete chat session for a signed-on user.
class IZQSessionFactory : public Interface<IZQSessionFactory> {
public:
    ~IZQSessionFactory() override = default;
    virtual std::shared_ptr<ZQSession> createSession(int userId, const std::string& userName,
                                                     int heartbeatIntervalSeconds) = 0;
};
