/*
 * Looks up a locale's names, number symbols and currency in ICU when a Locale is made, and keeps
 * them in a constant Impl that its copies share. current() returns the override if one is set,
 * under a mutex, and otherwise a value read from the environment once, so later changes to the
 * variables have no effect on it. The accessors read from Impl, while usesMetricSystem() asks ICU
 * on each call.
 */
#include "platform/text/Locale.h"

#include <cstdlib>
#include <mutex>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/ulocdata.h>

#include "platform/text/TextDetail.h"

namespace platform::text {

struct Locale::Impl {
    icu::Locale locale;
    std::string identifier;
    std::string decimalSeparator;
    std::string groupingSeparator;
    std::string currencyCode;
    std::string currencySymbol;
};

namespace {

std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so an empty LC_ALL lets LANG decide.
        if (value == nullptr || *value == '\0') continue;
        std::string id(value);
        id = id.substr(0, id.find_first_of(".@"));
        // This ends the search instead of moving on: LC_ALL=C gives "en_US" even when LANG is
        // "de_DE".
        if (id.empty() || id == "C" || id == "POSIX") break;
        return id;
    }
    return "en_US";
}

std::mutex localeCurrentMutex;               // guards localeCurrentOverride
std::optional<Locale> localeCurrentOverride;  // set by tests

}  // namespace

Locale::Locale(std::string_view identifier) {
    auto impl = std::make_shared<Impl>();
    // The copy supplies the terminating null that ICU needs and a string_view may lack.
    impl->locale = icu::Locale(std::string(identifier).c_str());
    impl->identifier = impl->locale.getName();

    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(impl->locale, status);
    if (U_SUCCESS(status)) {
        impl->decimalSeparator =
            detail::toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        impl->groupingSeparator =
            detail::toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
        impl->currencySymbol = detail::toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
    } else {
        impl->decimalSeparator = ".";
        impl->groupingSeparator = ",";
    }
    status = U_ZERO_ERROR;
    UChar currency[4] = {};
    // The count of 3 is the length of a currency code, and the buffer has room for its terminator.
    // Without a country there is no currency to look up.
    if (*impl->locale.getCountry() != '\0' &&
        ucurr_forLocale(impl->identifier.c_str(), currency, 4, &status) == 3 && U_SUCCESS(status)) {
        impl->currencyCode = detail::toUtf8(currency, 3);
    }
    // ICU supplies a symbol even where no currency is known, so it is cleared to keep code and
    // symbol empty together.
    if (impl->currencyCode.empty()) impl->currencySymbol.clear();
    impl_ = std::move(impl);
}

Locale Locale::current() {
    {
        std::lock_guard lock(localeCurrentMutex);
        // The copy is made while the lock is held, so setCurrent cannot replace the value halfway
        // through.
        if (localeCurrentOverride) return *localeCurrentOverride;
    }
    static const Locale fromEnvironment(localeFromEnvironment());
    return fromEnvironment;
}

void Locale::setCurrent(std::optional<Locale> locale) {
    std::lock_guard lock(localeCurrentMutex);
    localeCurrentOverride = std::move(locale);
}

Locale Locale::posix() {
    static const Locale posixLocale("en_US_POSIX");
    return posixLocale;
}

const std::string& Locale::identifier() const { return impl_->identifier; }
std::string Locale::languageCode() const { return impl_->locale.getLanguage(); }
std::string Locale::countryCode() const { return impl_->locale.getCountry(); }
bool Locale::usesMetricSystem() const {
    UErrorCode status = U_ZERO_ERROR;
    const UMeasurementSystem system = ulocdata_getMeasurementSystem(impl_->identifier.c_str(), &status);
    // A failed lookup also gives false.
    return U_SUCCESS(status) && system == UMS_SI;
}
const std::string& Locale::decimalSeparator() const { return impl_->decimalSeparator; }
const std::string& Locale::groupingSeparator() const { return impl_->groupingSeparator; }
const std::string& Locale::currencyCode() const { return impl_->currencyCode; }
const std::string& Locale::currencySymbol() const { return impl_->currencySymbol; }

const icu::Locale& detail::IcuAccess::locale(const Locale& locale) { return locale.impl_->locale; }

}  // namespace platform::text
