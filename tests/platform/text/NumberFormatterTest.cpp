#include "platform/text/NumberFormatter.h"

#include <gtest/gtest.h>

#include "platform/text/Locale.h"

namespace {

using platform::text::Locale;
using platform::text::NumberFormatter;
using Style = NumberFormatter::Style;

std::shared_ptr<NumberFormatter> numberFormatterFor(const char* locale, Style style) {
    auto f = NumberFormatter::create(style);
    f->setLocale(Locale(locale));
    return f;
}

TEST(Locale, SeparatorsAndIdentifiers) {
    EXPECT_EQ(Locale("en_US").decimalSeparator(), ".");
    EXPECT_EQ(Locale("en_US").groupingSeparator(), ",");
    EXPECT_EQ(Locale("de_DE").decimalSeparator(), ",");
    EXPECT_EQ(Locale("de_DE").groupingSeparator(), ".");
    EXPECT_EQ(Locale("de-DE").identifier(), "de_DE");
    EXPECT_EQ(Locale("de_DE").languageCode(), "de");
    EXPECT_EQ(Locale("de_DE").countryCode(), "DE");
    EXPECT_EQ(Locale("de_DE").currencyCode(), "EUR");
    EXPECT_EQ(Locale("en_US").currencySymbol(), "$");
    EXPECT_EQ(Locale::posix().identifier(), "en_US_POSIX");
}

TEST(Locale, CurrentCanBeSetForTests) {
    Locale::setCurrent(Locale("de_DE"));
    EXPECT_EQ(Locale::current().identifier(), "de_DE");
    EXPECT_EQ(NumberFormatter::create(Style::Decimal)->string(1.5), "1,5");  // a new formatter takes the current locale
    Locale::setCurrent(std::nullopt);
    EXPECT_FALSE(Locale::current().identifier().empty());
}

struct FormatCase {
    const char* locale;
    Style style;
    double value;
    const char* expected;
};

TEST(NumberFormatter, FormatsByStyleAndLocale) {
    const FormatCase cases[] = {
        {"en_US", Style::Decimal, 1234.5678, "1,234.568"},
        {"de_DE", Style::Decimal, 1234.5678, "1.234,568"},
        {"en_US", Style::Decimal, -0.5, "-0.5"},
        {"en_US", Style::None, 1234.5, "1234"},  // half-even: to the even neighbour
        {"en_US", Style::None, 1235.5, "1236"},
        {"en_US", Style::Percent, 0.256, "26%"},
        {"de_DE", Style::Percent, 0.256, "26\u00a0%"},
        {"en_US", Style::Currency, 1234.5, "$1,234.50"},
        {"de_DE", Style::Currency, 1234.5, "1.234,50\u00a0\u20ac"},
        {"en_US", Style::Currency, -3, "-$3.00"},
        {"en_US", Style::Scientific, 12345, "1.2345E4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberFormatterFor(c.locale, c.style)->string(c.value), c.expected)
            << c.locale << " " << static_cast<int>(c.style) << " " << c.value;
    }
}

struct ParseCase {
    const char* locale;
    Style style;
    const char* text;
    std::optional<double> expected;
};

TEST(NumberFormatter, ParsesTheWholeTextByStyleAndLocale) {
    const ParseCase cases[] = {
        {"en_US", Style::Decimal, "1,234.5", 1234.5},
        {"de_DE", Style::Decimal, "1.234,5", 1234.5},
        {"de_DE", Style::Decimal, "3,14", 3.14},
        {"en_US", Style::Decimal, "3.14", 3.14},
        {"en_US", Style::Decimal, "-2", -2.0},
        {"en_US", Style::Percent, "50%", 0.5},
        {"en_US", Style::Currency, "$1,234.50", 1234.5},
        {"de_DE", Style::Currency, "1.234,50\u00a0\u20ac", 1234.5},
        {"en_US", Style::Decimal, "12abc", std::nullopt},
        {"en_US", Style::Decimal, "abc", std::nullopt},
        {"en_US", Style::Decimal, "", std::nullopt},
        {"en_US", Style::Decimal, "\xff", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = numberFormatterFor(c.locale, c.style)->number(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.locale << " " << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.locale << " " << c.text;
        }
    }
}

TEST(NumberFormatter, DigitsGroupingRoundingAndAffixes) {
    auto f = numberFormatterFor("en_US", Style::Decimal);
    f->setMinimumFractionDigits(2);
    f->setMaximumFractionDigits(2);
    EXPECT_EQ(f->string(3), "3.00");
    EXPECT_EQ(f->string(0.125), "0.12");  // half-even
    f->setRoundingMode(NumberFormatter::RoundingMode::HalfUp);
    EXPECT_EQ(f->string(0.125), "0.13");
    f->setRoundingMode(NumberFormatter::RoundingMode::Down);
    EXPECT_EQ(f->string(0.129), "0.12");
    f->setUsesGroupingSeparator(false);
    EXPECT_EQ(f->string(1234567), "1234567.00");
    f->setMinimumIntegerDigits(3);
    EXPECT_EQ(f->string(5), "005.00");

    auto signs = numberFormatterFor("en_US", Style::Decimal);
    signs->setPositivePrefix("+");
    signs->setNegativePrefix("\u2212");
    EXPECT_EQ(signs->string(1.5), "+1.5");
    EXPECT_EQ(signs->string(-1.5), "\u22121.5");

    // Setting the style restores that style's digits.
    f->setNumberStyle(Style::Currency);
    EXPECT_EQ(f->minimumFractionDigits(), 2);
    EXPECT_EQ(f->string(1234.5), "$1,234.50");
    f->setMaximumFractionDigits(0);
    EXPECT_EQ(f->string(1234.5), "$1,234");
}

TEST(NumberFormatter, CurrencyCodeAndSeparatorOverrides) {
    auto euros = numberFormatterFor("en_US", Style::Currency);
    euros->setCurrencyCode("EUR");
    EXPECT_EQ(euros->string(1234.5), "\u20ac1,234.50");
    EXPECT_EQ(euros->currencyCode(), "EUR");
    EXPECT_EQ(numberFormatterFor("de_DE", Style::Currency)->currencyCode(), "EUR");

    auto swiss = numberFormatterFor("en_US", Style::Decimal);
    swiss->setGroupingSeparator("'");
    swiss->setDecimalSeparator(",");
    EXPECT_EQ(swiss->string(1234.5), "1'234,5");
    EXPECT_EQ(swiss->number("1'234,5"), 1234.5);
    EXPECT_EQ(swiss->decimalSeparator(), ",");
}

}  // namespace
