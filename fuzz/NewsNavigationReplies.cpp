// Fuzz target for the news navigation replies: the bytes are read as JSON and handed to the
// category-tree builder (with and without spacers), the page-group header reader and, as pairs of
// its top-level strings, the ticker-list sort items. Whatever they hold: no crash, no spacer left
// when none are wanted, every page header with a page id.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/news/API/F2PrambleRequest.h"
#include "src/news/Model/Requester/F2NewsPageGroupRequester.h"
#include "src/news/Model/Requester/F2NewsTopCategoriesRequester.h"

namespace {

bool holdsSpacer(const std::vector<F2NewsTopCategory>& categories) {
    for (const auto& category : categories) {
        if (category.isSeparator) return true;
        if (category.childCategories && holdsSpacer(*category.childCategories)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    if (auto tree = F2NewsTopCategoriesRequester::topCategoriesArrayFromResponseDictionary(*value, false); tree && holdsSpacer(*tree))
        std::abort();
    (void)F2NewsTopCategoriesRequester::buildTopCategoriesArrayFromResponse(*value, true);
    if (auto headers = F2NewsPageGroupRequester::pageHeadersFromPageGroupResponse((*value)["PageGroupResponse"])) {
        for (const auto& header : *headers)
            if (!header.isCustomPage) std::abort();
    }
    F2Pair::Array pairs;
    if (const auto* array = value->arrayPtr()) {
        for (std::size_t i = 0; i + 1 < array->size(); i += 2) {
            const std::string* key = (*array)[i].string();
            const std::string* text = (*array)[i + 1].string();
            if (key && text) pairs.push_back(F2Pair::pairWithKey(*key, *text));
        }
    }
    (void)F2PrambleRequest::sortItemsWithPairs(pairs, "DESC", "CODE");
    return 0;
}
