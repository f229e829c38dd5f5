#pragma once

#include <map>
#include <string>
#include <vector>

namespace F2::News::NewsRangeTypes {

// The most-read ranges of news commands: "1H" 0 ... "1Y" 5.
enum RangeTail { ONE_HOUR = 0, EIGHT_HOURS, ONE_DAY, ONE_WEEK, ONE_MONTH, ONE_YEAR };

// Command tail → range.
const std::map<std::string, RangeTail>& getRangeTailCommandMapper();
// The request strings ("ONE_HOUR" ...), by range.
const std::vector<std::string>& getNewsRangeTailRequestStrings();

}  // namespace F2::News::NewsRangeTypes
