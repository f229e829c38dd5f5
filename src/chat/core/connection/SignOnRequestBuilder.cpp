/*
 * Appends 0| after the base class has written the leading 2600|, so the base call must come first.
 */
#include "src/chat/core/connection/SignOnRequestBuilder.h"

#include "src/foundation/kxcpplib/ByteBuffer.h"

void SignOnRequestBuilder::build(ByteBuffer& buffer) {
    ZQPipeDelimitedRequestBuilder::build(buffer);
    buffer.put(0).put('|');
}
