#pragma once

#include "src/chat/core/network/pull/ZQPipeDelimitedRequestBuilder.h"

// Signs the user off the chat service: 1200|0|.
class SignOffRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    static constexpr int kMessageId = 1200;
    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return kMessageId; }
};
