#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/text/Range.h"

namespace platform::text {
class Regex;
}

namespace platform::ui {

// What text and web views look for in their text (bit flags, the platform's values).
enum class DataDetectorTypes : unsigned {
    None = 0,
    PhoneNumber = 1u << 0,
    Link = 1u << 1,
    Address = 1u << 2,
    CalendarEvent = 1u << 3,
    All = ~0u,
};
constexpr DataDetectorTypes operator|(DataDetectorTypes a, DataDetectorTypes b) {
    return static_cast<DataDetectorTypes>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasDetectorType(DataDetectorTypes set, DataDetectorTypes type) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(type)) != 0;
}

// One thing found in a text.
struct DataDetectorMatch {
    DataDetectorTypes type = DataDetectorTypes::None;
    text::Range range;  // UTF-16 units of the searched text
    std::string text;   // as written
    std::optional<Url> url;   // links: the address ("www." gets "http://", mail addresses "mailto:")
    std::string phoneNumber;  // phone numbers: as written
};

// Finds web links (addresses with a scheme, "www." addresses and mail addresses) and phone
// numbers in plain text, with the platform's regular expressions. Punctuation that ends a
// sentence is not part of a link. Addresses and calendar events are not detected. Immutable
// once made; usable from any thread.
class DataDetector {
public:
    static std::shared_ptr<DataDetector> create(DataDetectorTypes types);
    explicit DataDetector(DataDetectorTypes types);
    ~DataDetector();

    DataDetectorTypes types() const { return types_; }
    // Every match, in text order, none overlapping.
    std::vector<DataDetectorMatch> matches(std::string_view text) const;
    std::optional<DataDetectorMatch> firstMatch(std::string_view text) const;
    // The first match that lies inside `within` (UTF-16 units; std::out_of_range past the end).
    std::optional<DataDetectorMatch> firstMatch(std::string_view text, text::Range within) const;

private:
    DataDetectorTypes types_;
    std::shared_ptr<text::Regex> links_;
    std::shared_ptr<text::Regex> phones_;
};

}  // namespace platform::ui
