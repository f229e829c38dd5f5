// Fuzz target for the older '|'-delimited headline reply, tagged (first byte even) or counted TOP
// (odd): the rest of the bytes are the reply. A reply parses, or fails with the reader's or the
// service's error; nothing else escapes, and every headline has a link.
#include <cstdint>
#include <cstdlib>

#include "src/foundation/kxcpplib/KXException.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/news/NewsHeadlinesRequest.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto type = (data[0] & 1) ? F2::News::TOP : F2::News::NI;
    auto request = F2::News::NewsHeadlinesRequest::createMultiSearchRequest(type, {}, 20);
    auto response = std::dynamic_pointer_cast<F2::News::NewsHeadlinesResponse>(request->createResponse());
    try {
        response->initWithPayload(reinterpret_cast<const char*>(data + 1), size - 1, TransactionServerRequest::TYPE_NAME);
    } catch (const KXException&) {
        return 0;
    }
    for (const auto& headline : response->headlines) {
        if (!headline) std::abort();
    }
    return 0;
}
