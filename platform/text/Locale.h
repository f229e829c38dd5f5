#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

namespace detail {
struct IcuAccess;
}

// A locale by identifier ("en_US", "de_DE", "en_US_POSIX"; "de-DE" is read as "de_DE"). A cheap
// value to copy: the locale's data is looked up once, when it is made, and shared.
//
// `current()` is the user's locale: the one set with `setCurrent` (tests), otherwise LC_ALL or
// LANG of the environment without its encoding ("de_DE.UTF-8" gives "de_DE"), otherwise "en_US".
// Fixed machine formats (file names, protocol dates) use `posix()`, which never changes.
class Locale {
public:
    explicit Locale(std::string_view identifier);

    static Locale current();
    // Replaces the current locale for the whole process; nullopt returns to the environment's.
    static void setCurrent(std::optional<Locale> locale);
    static Locale posix();

    // The canonical identifier: "de_DE", "en_US_POSIX".
    const std::string& identifier() const;
    std::string languageCode() const;
    std::string countryCode() const;
    // Whether the locale measures in metric units ("Metric"); false for the US and UK systems.
    bool usesMetricSystem() const;

    // Number symbols of this locale: "." and "," in en_US, "," and "." in de_DE.
    const std::string& decimalSeparator() const;
    const std::string& groupingSeparator() const;
    // The locale's currency ("USD", "EUR"); empty for a locale without a country.
    const std::string& currencyCode() const;
    const std::string& currencySymbol() const;

    bool operator==(const Locale& other) const { return identifier() == other.identifier(); }

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
    friend struct detail::IcuAccess;
};

}  // namespace platform::text
