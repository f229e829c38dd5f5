#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Locale.h"

namespace platform::text {

// Numbers to and from text in a locale's manner: "1,234.5" in en_US, "1.234,5" in de_DE.
//
// Made for the current locale, in the None style unless told (as the platform's formatter is).
// Setting a style restores that style's digits and grouping (None: no fraction, no grouping;
// Decimal: up to 3 fraction digits, grouped; Percent: ×100, no fraction; Currency: the
// currency's digits; Scientific: "1.2345E4"), so set the style first and adjust after.
// Rounding is half-even unless set otherwise.
//
// The ICU formatter behind it is built on first use after a change and then reused. One thread at
// a time: give each thread its own formatter.
class NumberFormatter {
public:
    enum class Style { None, Decimal, Percent, Currency, Scientific };
    enum class RoundingMode { Ceiling, Floor, Down, Up, HalfEven, HalfDown, HalfUp };

    static std::shared_ptr<NumberFormatter> create(Style style = Style::None);
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    void setNumberStyle(Style style);
    Style numberStyle() const;
    void setLocale(const Locale& locale);
    Locale locale() const;
    // ISO 4217 code ("EUR"); empty means the locale's own currency.
    void setCurrencyCode(std::string code);
    std::string currencyCode() const;

    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    void setMinimumIntegerDigits(int digits);
    void setUsesGroupingSeparator(bool uses);
    void setRoundingMode(RoundingMode mode);
    int minimumFractionDigits() const;
    int maximumFractionDigits() const;
    int minimumIntegerDigits() const;
    bool usesGroupingSeparator() const;
    RoundingMode roundingMode() const;

    // Replace the locale's affixes ("$", "-", "%") and separators; an unset one keeps the
    // locale's.
    void setPositivePrefix(std::string prefix);
    void setNegativePrefix(std::string prefix);
    void setPositiveSuffix(std::string suffix);
    void setNegativeSuffix(std::string suffix);
    void setDecimalSeparator(std::string separator);
    void setGroupingSeparator(std::string separator);
    std::string decimalSeparator() const;
    std::string groupingSeparator() const;

    std::string string(double number) const;
    // The number the whole text stands for, nullopt when any of it is left over or it is no
    // number in this formatter's style and locale ("50%" → 0.5 in Percent style).
    std::optional<double> number(std::string_view text) const;

private:
    struct Impl;
    NumberFormatter();
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::text
