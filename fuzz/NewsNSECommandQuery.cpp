// Fuzz target for the news search command reader: any text becomes a query whose every value is
// a list of strings under one of the search criteria or "TAIL:", and the same text always gives
// the same query. Deep groups and long texts must not exhaust the stack.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/news/Model/ArticleList/F2NewsNSECommandToQueryConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::Value query = F2NewsNSECommandToQueryConverter::convertText(text);
    if (!query.isDictionary()) std::abort();
    static constexpr std::array<std::string_view, 15> kKeys{"KEYWORDS:", "WIRE:", "TICKERLIST:", "SQRL:", "COMPANY:",
                                                            "SUBJECT:", "STNI:", "FROM:", "TO:", "MAJOR:",
                                                            "RELEVANCE:", "SORT:", "PERSON:", "REGION:", "TAIL:"};
    for (const auto& [key, values] : query.asDictionary()) {
        bool known = false;
        for (auto k : kKeys) known = known || k == key;
        if (!known || !values.isArray() || values.size() == 0) std::abort();
        for (const auto& value : values.asArray()) {
            if (!value.isString()) std::abort();
        }
    }
    if (!(F2NewsNSECommandToQueryConverter::convertText(text) == query)) std::abort();
    return 0;
}
