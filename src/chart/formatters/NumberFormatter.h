#pragma once

#include <string>

namespace Kestrolan::Mobile::Util {

class NumberFormatter {
public:
    virtual ~NumberFormatter() = default;
    virtual std::string Format(double value) = 0;
};

// Fixed notation with at most `maximum` decimals, trailing zeros trimmed down to `minimum`;
// values above a million, billion or trillion get "M", "B" or "T"; NaN is "N/A". Decimal
// places come from quote data, so both are kept within 0...10 and minimum ≤ maximum.
class DecimalNumberFormatter : public NumberFormatter {
public:
    DecimalNumberFormatter(int minimum, int maximum);
    std::string Format(double value) override;
    int GetMinimum() const { return minimum_; }
    int GetMaximum() const { return maximum_; }

private:
    int minimum_;
    int maximum_;
};

}  // namespace Kestrolan::Mobile::Util
