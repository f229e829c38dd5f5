// Fuzz target for the company-filings reply: JSON text as the data requester receives it, read
// into documents; every document must have its required fields and a size within range.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/company/API/F2CFDocumentListResponseParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    for (const auto& document : F2CFDocumentListResponseParser::parseDocumentListFromDictionary(*reply)) {
        if (!document.docId || !document.uploadDate || !document.sizeInBytes) std::abort();
        if (*document.sizeInBytes < 0 || *document.sizeInBytes > F2CFDocumentListResponseParser::kMaxSizeInBytes) std::abort();
    }
    return 0;
}
