#pragma once

#include <memory>

#include "src/chat/core/network/pull/IZQResponseParser.h"

class IZQResponseCommandFactory;

// A reply parser with the session's command factory. Its failure handling (the common handling of
// every session request): -56, the user signed in elsewhere, becomes the sign-out command; any
// other failure a command that does nothing.
class ZQResponseParser : public IZQResponseParser {
public:
    static constexpr int kSignedInElsewhere = -56;

    ZQResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId);
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

protected:
    const std::shared_ptr<IZQResponseCommandFactory>& factory() const { return factory_; }
    int messageId() const { return messageId_; }

private:
    std::shared_ptr<IZQResponseCommandFactory> factory_;
    int messageId_;
};
