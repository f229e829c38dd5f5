#pragma once

#include <memory>

class ICommandQueuer;
class IZQResponseParser;
class TransactionResult;

// Queues the one command that the outcome of a chat transaction becomes: the parsed reply's command,
// the parser's transport-failure command (not logged) or its failure command (logged). A failure
// command that cannot be built is logged and nothing is queued.
class ZQRequestCallback {
public:
    ZQRequestCallback(std::shared_ptr<IZQResponseParser> parser, std::shared_ptr<ICommandQueuer> queue);
    void operator()(const std::shared_ptr<TransactionResult>& result) const;

private:
    std::shared_ptr<IZQResponseParser> parser_;
    std::shared_ptr<ICommandQueuer> queue_;
};
