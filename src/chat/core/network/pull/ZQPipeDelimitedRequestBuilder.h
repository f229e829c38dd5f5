#pragma once

#include "src/chat/core/network/pull/IZQRequestBuilder.h"

// The base of every '|'-delimited request of application 101: the body starts with the message id
// and "|"; a subclass calls this `build` first and then appends its fields, each closed by "|".
class ZQPipeDelimitedRequestBuilder : public IZQRequestBuilder {
public:
    static constexpr int kAppId = 101;
    void build(ByteBuffer& buffer) override;
    int getAppId() override { return kAppId; }
};
