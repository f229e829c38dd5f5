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
    TransactionManager* transactionManager_;  // the gateway's, which outlives every chat core
    std::shared_ptr<ICommandQueuer> commandQueue_;
};
