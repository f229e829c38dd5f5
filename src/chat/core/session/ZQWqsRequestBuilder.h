#pragma once

#include <string>

#include "src/chat/core/network/pull/ZQPipeDelimitedRequestBuilder.h"

// The base of the JSON requests (room service 323, history service 319; message id 0): the body
// is the request's JSON text without any newline, with no length or separator.
class ZQWqsRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    static constexpr int kRoomServiceAppId = 323;
    static constexpr int kHistoryServiceAppId = 319;

    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return 0; }
    virtual void build(std::string& text) = 0;
};
