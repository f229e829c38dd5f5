/*
 * Appends 0| after the base class has written the leading 1200|, so the base call must come first.
 */
#include "src/chat/core/connection/SignOffRequestBuilder.h"

#include "src/foundation/kxcpplib/ByteBuffer.h"

void SignOffRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.put(0).put('|');
}
