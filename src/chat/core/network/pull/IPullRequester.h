#pragma once

#include <memory>

#include "src/transport/commands/queue/Interface.h"

class IZQRequestBuilder;
class IZQResponseParser;

// Sends chat requests. Returns at once; the outcome arrives later as one queued command.
// `cachable` is ignored (a chat reply is never cached); `background` keeps the request from
// counting as foreground activity; `once` frames it with the gateway's once flag.
class IPullRequester : public Interface<IPullRequester> {
public:
    ~IPullRequester() override = default;
    virtual void sendRequest(std::shared_ptr<IZQRequestBuilder> builder, std::shared_ptr<IZQResponseParser> parser,
                             bool cachable, bool background, bool once) = 0;
};
