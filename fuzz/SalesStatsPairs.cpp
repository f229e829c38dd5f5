// Fuzz target for the sales statistics' '|' replies: bytes as the gateway hands them over, read
// into pairs by the transaction reply, then into a page; every record read is there. (The page
// counts are the reply's own: the screens only show and compare them.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "src/dataservices/Request/F2TransactionReply.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/salesstats/API/F2ZI21Request.h"
#include "src/salesstats/Model/F2ZI21Data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    F2TransactionReply reply(nullptr);
    try {
        reply.initWithPayload(reinterpret_cast<const char*>(data), size, "TransactionServer");
    } catch (const KXException&) {
        return 0;
    }
    if (!reply.pairs()) return 0;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : *reply.pairs()) {
        if (pair) pairs.emplace_back(pair->key().stringValue(), pair->value().stringValue());
    }
    const auto parsed = F2ZI21Request::parsePairs(pairs, true, false, {"GlobalRegionCode", "NetCount"}, "MONTH");
    if (parsed.failed) return 0;
    if (!parsed.table) std::abort();
    const auto& table = *parsed.table;
    for (const auto& row : table.regionData) {
        if (!row) std::abort();
    }
    return 0;
}
