#pragma once

#include <string>

#include "src/chat/core/network/pull/IZQRequestBuilder.h"

// The base of the JSON requests (room service 323, history service 319; message id 0): the body
// is the request's JSON text without any newline, with no length or separator. Each request names
// its service itself (getAppId stays pure), so none can go out to the '|' application by default.
class ZQWqsRequestBuilder : public IZQRequestBuilder {
public:
    static constexpr int kRoomServiceAppId = 323;
    static constexpr int kHistoryServiceAppId = 319;

    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return 0; }
    virtual void build(std::string& text) = 0;
};
