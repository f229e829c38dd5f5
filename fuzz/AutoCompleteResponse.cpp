// Fuzz target for the autocomplete reply. Byte 0, bit 0: the request carried the news-search
// context "NSE" (the "PEOPLE" rows are reshaped), else no context; the rest is the payload. The
// only failures allowed are the core's exceptions, after which the response holds no rows; a reply
// that reads gives rows that each have a heading or a keyword, securities under "Security".
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "src/foundation/kxcpplib/KXException.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"
#include "src/home/autocomplete/AutoCompleteRow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool newsSearch = (data[0] & 1) != 0;
    auto request = AutoCompleteRequest::createAutoCompleteRequest(
        "X", nullptr, newsSearch ? std::make_shared<const std::string>("NSE") : nullptr);
    auto response = std::dynamic_pointer_cast<AutoCompleteResponse>(request->createResponse());
    if (!response) std::abort();
    try {
        response->initWithPayload(reinterpret_cast<const char*>(data) + 1, size - 1, "TrSv");
    } catch (const KXException&) {
        if (!response->getAutoCompleteRows().empty()) std::abort();
        return 0;
    }
    for (const auto& row : response->getAutoCompleteRows()) {
        if (!row) std::abort();
        if (row->heading.empty() && row->keyword.empty()) std::abort();
        if (row->type == "Kestrolan" && row->heading != "Security") std::abort();
        if (row->getRunCmd().empty() != (row->runCmd.empty() && row->keyword.empty())) std::abort();
    }
    return 0;
}
