// Fuzz target for the help-desk ticket and subscriber replies: the first byte picks the parser,
// the rest is the payload as the transaction layer hands it over. Failures must be the reply
// layer's own exception, never a crash or an unbounded allocation.
#include <cstdint>
#include <cstdlib>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* payload = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    try {
        if (data[0] & 1) {
            auto reply = DuvoSubscribersResponse::create(nullptr);
            reply->initWithPayload(payload, length, TransactionServerRequest::TYPE_NAME);
        } else {
            auto reply = DuvoResponse::create(nullptr);
            reply->initWithPayload(payload, length, TransactionServerRequest::TYPE_NAME);
            if (reply->notes.size() > length) std::abort();
        }
    } catch (const KXException&) {
    }
    return 0;
}
