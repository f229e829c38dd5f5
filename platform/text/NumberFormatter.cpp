/*
 * Formats and parses numbers through an ICU DecimalFormat that is built on first use and cached.
 * Each setter stores its value in Impl and drops the cached format, so several changes in a row
 * cost one rebuild. formatter() starts from the defaults of the locale and style and lays the
 * stored overrides over them in a fixed order. string(), number() and the getters for digits and
 * grouping all go through it, so these const methods can fill the cache, and one formatter must
 * not be used by several threads at once without locking.
 */
#include "platform/text/NumberFormatter.h"

#include <stdexcept>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include "platform/text/TextDetail.h"

namespace platform::text {

// An empty optional means that the default of the locale and style stands, which differs from a
// value set to zero, false or an empty string. An empty `currencyCode` likewise leaves the
// locale's currency in place.
struct NumberFormatter::Impl {
    Style style = Style::None;
    Locale locale = Locale::current();
    std::string currencyCode;
    std::optional<int> minimumFractionDigits;
    std::optional<int> maximumFractionDigits;
    std::optional<int> minimumIntegerDigits;
    std::optional<bool> usesGrouping;
    RoundingMode roundingMode = RoundingMode::HalfEven;
    std::optional<std::string> positivePrefix, negativePrefix, positiveSuffix, negativeSuffix;
    std::optional<std::string> decimalSeparator, groupingSeparator;

    std::unique_ptr<icu::DecimalFormat> format;  // built from the settings above on first use

    icu::DecimalFormat& formatter();
};

namespace {

// None shares the decimal format with Decimal; formatter() then takes away its grouping and
// fraction digits.
UNumberFormatStyle numberIcuStyle(NumberFormatter::Style style) {
    switch (style) {
        case NumberFormatter::Style::Percent: return UNUM_PERCENT;
        case NumberFormatter::Style::Currency: return UNUM_CURRENCY;
        case NumberFormatter::Style::Scientific: return UNUM_SCIENTIFIC;
        case NumberFormatter::Style::None:
        case NumberFormatter::Style::Decimal: break;
    }
    return UNUM_DECIMAL;
}

icu::DecimalFormat::ERoundingMode numberIcuRounding(NumberFormatter::RoundingMode mode) {
    switch (mode) {
        case NumberFormatter::RoundingMode::Ceiling: return icu::DecimalFormat::kRoundCeiling;
        case NumberFormatter::RoundingMode::Floor: return icu::DecimalFormat::kRoundFloor;
        case NumberFormatter::RoundingMode::Down: return icu::DecimalFormat::kRoundDown;
        case NumberFormatter::RoundingMode::Up: return icu::DecimalFormat::kRoundUp;
        case NumberFormatter::RoundingMode::HalfDown: return icu::DecimalFormat::kRoundHalfDown;
        case NumberFormatter::RoundingMode::HalfUp: return icu::DecimalFormat::kRoundHalfUp;
        // Ties go to the even neighbour: with no fraction digits, 2.5 gives 2 and 3.5 gives 4.
        case NumberFormatter::RoundingMode::HalfEven: break;
    }
    return icu::DecimalFormat::kRoundHalfEven;
}

}  // namespace

icu::DecimalFormat& NumberFormatter::Impl::formatter() {
    if (format) return *format;
    const icu::Locale& icuLocale = detail::IcuAccess::locale(locale);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> made(
        icu::NumberFormat::createInstance(icuLocale, numberIcuStyle(style), status));
    detail::checkIcu(status, "NumberFormatter");
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(made.get());
    if (decimal == nullptr) throw std::runtime_error("NumberFormatter: the locale gives no decimal format");
    // `decimal` is the same object as `made`, so ownership is released here and taken up again by
    // `f` with the derived type.
    made.release();
    std::unique_ptr<icu::DecimalFormat> f(decimal);

    if (style == Style::Currency && !currencyCode.empty()) {
        icu::UnicodeString code = detail::toUnicode(currencyCode);
        // ICU reads the code as a null-terminated string, which getTerminatedBuffer() guarantees.
        f->setCurrency(code.getTerminatedBuffer(), status);
        detail::checkIcu(status, "NumberFormatter currency");
    }
    // These defaults come before the explicit settings below, so a caller can still override them:
    // style None with a maximum of 2 fraction digits formats 1.239 as 1.24 in en_US.
    if (style == Style::None) {
        f->setMaximumFractionDigits(0);
        f->setGroupingUsed(false);
    }
    if (decimalSeparator || groupingSeparator) {
        // The format hands out its symbols as read-only, so a copy is changed and set back.
        // Symbols without an override keep the locale's values.
        icu::DecimalFormatSymbols symbols(*f->getDecimalFormatSymbols());
        if (decimalSeparator) {
            symbols.setSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, detail::toUnicode(*decimalSeparator));
            // Currency formats take their separators from the monetary symbols, so each override
            // is written to both; otherwise it would have no effect on amounts of money.
            symbols.setSymbol(icu::DecimalFormatSymbols::kMonetarySeparatorSymbol,
                              detail::toUnicode(*decimalSeparator));
        }
        if (groupingSeparator) {
            symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol,
                              detail::toUnicode(*groupingSeparator));
            symbols.setSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol,
                              detail::toUnicode(*groupingSeparator));
        }
        f->setDecimalFormatSymbols(symbols);
    }
    // ICU moves the other bound along when one crosses it (a maximum of 1 lowers the currency's
    // minimum of 2), which is what a caller setting only one of them means.
    if (maximumFractionDigits) f->setMaximumFractionDigits(*maximumFractionDigits);
    // The minimum is applied after the maximum, so it would win if the two crossed; the setters
    // below keep the stored pair in order.
    if (minimumFractionDigits) f->setMinimumFractionDigits(*minimumFractionDigits);
    if (minimumIntegerDigits) f->setMinimumIntegerDigits(*minimumIntegerDigits);
    if (usesGrouping) f->setGroupingUsed(*usesGrouping);
    f->setRoundingMode(numberIcuRounding(roundingMode));
    // A prefix or suffix replaces the whole text that the style puts there, including a minus,
    // percent or currency sign. With a negative prefix of "(" and a negative suffix of ")", -5
    // reads "(5)".
    if (positivePrefix) f->setPositivePrefix(detail::toUnicode(*positivePrefix));
    if (negativePrefix) f->setNegativePrefix(detail::toUnicode(*negativePrefix));
    if (positiveSuffix) f->setPositiveSuffix(detail::toUnicode(*positiveSuffix));
    if (negativeSuffix) f->setNegativeSuffix(detail::toUnicode(*negativeSuffix));
    // The cache is filled last, so an exception during the setup leaves it empty and the next call
    // starts afresh.
    format = std::move(f);
    return *format;
}

NumberFormatter::NumberFormatter() : impl_(std::make_unique<Impl>()) {}
NumberFormatter::~NumberFormatter() = default;

std::shared_ptr<NumberFormatter> NumberFormatter::create(Style style) {
    std::shared_ptr<NumberFormatter> formatter(new NumberFormatter());
    // Set directly, since a new formatter has no overrides or cached format to clear.
    formatter->impl_->style = style;
    return formatter;
}

// Clears the digit and grouping overrides so that the new style's own defaults show; set the style
// first and those values after it. Rounding, prefixes, suffixes, separators and the currency code
// are kept.
void NumberFormatter::setNumberStyle(Style style) {
    impl_->style = style;
    impl_->minimumFractionDigits.reset();
    impl_->maximumFractionDigits.reset();
    impl_->minimumIntegerDigits.reset();
    impl_->usesGrouping.reset();
    impl_->format.reset();
}
NumberFormatter::Style NumberFormatter::numberStyle() const { return impl_->style; }

void NumberFormatter::setLocale(const Locale& locale) {
    impl_->locale = locale;
    impl_->format.reset();
}
Locale NumberFormatter::locale() const { return impl_->locale; }

void NumberFormatter::setCurrencyCode(std::string code) {
    impl_->currencyCode = std::move(code);
    impl_->format.reset();
}
std::string NumberFormatter::currencyCode() const {
    // A code set by the caller comes first; otherwise this is the locale's own, which may be
    // empty.
    if (!impl_->currencyCode.empty()) return impl_->currencyCode;
    return impl_->locale.currencyCode();
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    impl_->minimumFractionDigits = digits;
    // Moves a stored maximum up with the minimum: a maximum of 1 followed by a minimum of 3 leaves
    // both at 3. With no stored maximum, ICU makes this adjustment when the format is built.
    if (impl_->maximumFractionDigits && *impl_->maximumFractionDigits < digits) impl_->maximumFractionDigits = digits;
    impl_->format.reset();
}
void NumberFormatter::setMaximumFractionDigits(int digits) {
    impl_->maximumFractionDigits = digits;
    // The mirror case: a minimum of 3 followed by a maximum of 1 leaves both at 1, so the bound
    // set last wins.
    if (impl_->minimumFractionDigits && *impl_->minimumFractionDigits > digits) impl_->minimumFractionDigits = digits;
    impl_->format.reset();
}
void NumberFormatter::setMinimumIntegerDigits(int digits) {
    impl_->minimumIntegerDigits = digits;
    impl_->format.reset();
}
void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    impl_->usesGrouping = uses;
    impl_->format.reset();
}
void NumberFormatter::setRoundingMode(RoundingMode mode) {
    impl_->roundingMode = mode;
    impl_->format.reset();
}

// This and the next three getters ask the ICU format, so they report the values in effect,
// including defaults that nobody set, and may have to build it first.
int NumberFormatter::minimumFractionDigits() const { return impl_->formatter().getMinimumFractionDigits(); }
int NumberFormatter::maximumFractionDigits() const { return impl_->formatter().getMaximumFractionDigits(); }
int NumberFormatter::minimumIntegerDigits() const { return impl_->formatter().getMinimumIntegerDigits(); }
bool NumberFormatter::usesGroupingSeparator() const { return impl_->formatter().isGroupingUsed(); }
NumberFormatter::RoundingMode NumberFormatter::roundingMode() const { return impl_->roundingMode; }

void NumberFormatter::setPositivePrefix(std::string prefix) {
    impl_->positivePrefix = std::move(prefix);
    impl_->format.reset();
}
void NumberFormatter::setNegativePrefix(std::string prefix) {
    impl_->negativePrefix = std::move(prefix);
    impl_->format.reset();
}
void NumberFormatter::setPositiveSuffix(std::string suffix) {
    impl_->positiveSuffix = std::move(suffix);
    impl_->format.reset();
}
void NumberFormatter::setNegativeSuffix(std::string suffix) {
    impl_->negativeSuffix = std::move(suffix);
    impl_->format.reset();
}
void NumberFormatter::setDecimalSeparator(std::string separator) {
    impl_->decimalSeparator = std::move(separator);
    impl_->format.reset();
}
void NumberFormatter::setGroupingSeparator(std::string separator) {
    impl_->groupingSeparator = std::move(separator);
    impl_->format.reset();
}
std::string NumberFormatter::decimalSeparator() const {
    // Answered from the stored settings, so no format is built.
    return impl_->decimalSeparator.value_or(impl_->locale.decimalSeparator());
}
std::string NumberFormatter::groupingSeparator() const {
    return impl_->groupingSeparator.value_or(impl_->locale.groupingSeparator());
}

std::string NumberFormatter::string(double number) const {
    icu::UnicodeString out;
    impl_->formatter().format(number, out);
    return detail::toUtf8(out);
}

std::optional<double> NumberFormatter::number(std::string_view text) const {
    const icu::UnicodeString u = detail::toUnicode(text);
    // An empty text is no number, and it is turned away before a format is built.
    if (u.isEmpty()) return std::nullopt;
    icu::Formattable result;
    icu::ParsePosition position(0);
    impl_->formatter().parse(u, result, position);
    // ICU accepts a leading number and stops there, so the end position must match as well:
    // "12abc" stops at 2 of 5 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != u.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The parsed result may be held as an integer; getDouble() converts it and reports through
    // `status` if it cannot.
    const double value = result.getDouble(status);
    if (U_FAILURE(status)) return std::nullopt;
    return value;
}

}  // namespace platform::text
