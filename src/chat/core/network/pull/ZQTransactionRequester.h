#pragma once

#include <memory>

#include "src/chat/core/network/pull/IPullRequester.h"

class ICommandQueuer;
class TransactionManager;

// Every chat request leaves through here: one gateway transaction per request, whose outcome
// becomes one command on the chat's command queue. Keeps nothing between requests.
class ZQTransactionRequester : public IPullRequester {
public:
    ZQTransactionRequester(TransactionManager* transactionManager, std::shared_ptr<ICommandQueuer> commandQueue);
    void sendRequest(std::shared_ptr<IZQRequestBuilder> builder, std::shared_ptr<IZQResponseParser> parser,
                     bool cachable, bool background, bool once) override;

private:
    // The gateway's manager goes with the authentication level (at termination), while screens
    // still holding a room may send a last request (a typing stop) as they go.
    std::weak_ptr<TransactionManager> transactionManager_;
    std::shared_ptr<ICommandQueuer> commandQueue_;
};
