/*
 * Appends the leading id field, asking the subclass for its message id.
 */
#include "src/chat/core/network/pull/ZQPipeDelimitedRequestBuilder.h"

#include "src/foundation/kxcpplib/ByteBuffer.h"

void ZQPipeDelimitedRequestBuilder::build(ByteBuffer& buffer) {
    buffer.put(getMessageId()).put('|');
}
