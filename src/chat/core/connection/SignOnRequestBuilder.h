#pragma once

#include "src/chat/core/network/pull/ZQPipeDelimitedRequestBuilder.h"

// Signs the user on to the chat service: 2600|0|.
class SignOnRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    static constexpr int kMessageId = 2600;
    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return kMessageId; }
};
