#pragma once

#include <string>

#include "platform/text/Range.h"

// One replacement in a text: the range to replace (UTF-16 units) and the text that takes its place.
class StrReplacement {
public:
    StrReplacement(platform::text::Range range, std::string replacement) : range_(range), strReplacement_(std::move(replacement)) {}
    const platform::text::Range& range() const { return range_; }
    void setRange(platform::text::Range range) { range_ = range; }
    const std::string& strReplacement() const { return strReplacement_; }
    void setStrReplacement(std::string replacement) { strReplacement_ = std::move(replacement); }

private:
    platform::text::Range range_;
    std::string strReplacement_;
};
