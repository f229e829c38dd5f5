#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace Json {
class Value;
}

namespace platform {
struct Error;
}

// JSON text and JsonCpp values to and from the platform value type, in the manner of the
// platform's JSON reader: the conversions themselves are platform::JsonSerialization's; this adds
// the reading options, the error out-parameter and the repair of broken UTF-8. Any thread.
class F2JSONSerialization {
public:
    // Reading options. The value type has no mutable containers, so only fragments matter.
    static constexpr unsigned kReadingMutableContainers = 1;
    static constexpr unsigned kReadingMutableLeaves = 2;
    // Accept a top-level value that is neither an object nor an array.
    static constexpr unsigned kReadingAllowFragments = 4;
    // Writing options.
    static constexpr unsigned kWritingPrettyPrinted = 1;

    // Errors: this domain, the code below, the reason under NSLocalizedDescription.
    static constexpr std::string_view kErrorDomain = "F2JSONSerialization";
    enum ErrorCode : std::int64_t {
        kErrorUnreadable = 1,     // the text is no JSON (or a fragment without the option)
        kErrorUnconvertible = 2,  // the value has no JSON form, or the JSON value no platform form
    };

    // The parsed object, or nothing with `error` set. Text that is not valid UTF-8 is repaired
    // (each broken sequence becomes U+FFFD) and read once more; when that works the error stays
    // clear. A string or key whose escapes spell no UTF-8 (a lone surrogate) is repaired the same
    // way. Without kReadingAllowFragments a top-level scalar or null gives nothing.
    static std::optional<platform::Value> JSONObjectWithData(std::string_view data, unsigned options,
                                                             platform::Error* error);
    static std::optional<platform::Value> JSONObjectWithData(const platform::Data& data, unsigned options,
                                                             platform::Error* error);

    // Compact JSON text (keys sorted), or nothing with `error` set for data, dates and
    // non-finite numbers, which JSON cannot hold.
    static std::optional<std::string> stdStringWithJSONObject(const platform::Value& object, unsigned options,
                                                              platform::Error* error);

    // The same data as a JsonCpp value; a null value with `error` set when it has no JSON form.
    static ::Json::Value jsonValueWithJSONObject(const platform::Value& object, unsigned options,
                                                 platform::Error* error);
    // The same data as a platform value (an array for a JSON array), strings and keys repaired
    // as above; nothing with `error` set for a top-level scalar or null unless
    // kReadingAllowFragments.
    static std::optional<platform::Value> JSONObjectWithJsonValue(const ::Json::Value& json, unsigned options,
                                                                  platform::Error* error);
};
