/*
 * Leads from a command tail to a range and on to its request string: "1W" gives 3, and entry 3 is
 * "ONE_WEEK", so the strings must keep the enum's order.
 */
#include "src/news/news/NewsRangeTypes.h"

namespace F2::News::NewsRangeTypes {

const std::map<std::string, RangeTail>& getRangeTailCommandMapper() {
    static const std::map<std::string, RangeTail> mapper = {{"1H", ONE_HOUR},  {"8H", EIGHT_HOURS}, {"1D", ONE_DAY},
                                                            {"1W", ONE_WEEK},  {"1M", ONE_MONTH},   {"1Y", ONE_YEAR}};
    return mapper;
}

const std::vector<std::string>& getNewsRangeTailRequestStrings() {
    static const std::vector<std::string> strings = {"ONE_HOUR", "EIGHT_HOURS", "ONE_DAY", "ONE_WEEK", "ONE_MONTH", "ONE_YEAR"};
    return strings;
}

}  // namespace F2::News::NewsRangeTypes
