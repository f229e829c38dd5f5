#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

// The value type of monitor-service option values and options; its name is also the JSON key
// under which values of that type travel.
using F2MonSvOptionValueType = std::uint32_t;
inline constexpr F2MonSvOptionValueType F2MonSvOptionValueTypeNone = 0;
inline constexpr F2MonSvOptionValueType F2MonSvOptionValueTypeBool = 1;
inline constexpr F2MonSvOptionValueType F2MonSvOptionValueTypeInt = 2;
inline constexpr F2MonSvOptionValueType F2MonSvOptionValueTypeDouble = 3;
inline constexpr F2MonSvOptionValueType F2MonSvOptionValueTypeString = 4;
inline constexpr F2MonSvOptionValueType F2MonSvOptionValueTypeDate = 5;

// One typed value of an option-definition list item. Only the field of `type` is meaningful;
// the others keep their zero values. A plain value: copying copies all six fields.
class F2MonSvOptionValue {
public:
    F2MonSvOptionValueType type = F2MonSvOptionValueTypeNone;
    bool boolValue = false;
    std::int32_t intValue = 0;
    std::string stringValue;
    std::optional<platform::Date> dateValue;
    double doubleValue = 0;

    // Reads {"stringValue"|"intValue"|"doubleValue"|"boolValue"|"dateValue": v}, keys tested in
    // that order. The type comes from the first key present; the value is kept only when it has
    // the expected kind (a date text must parse). Without any of the keys nothing changes.
    void setValuesForKeysWithDictionary(const platform::Value& dictionary);

    // Same type and equal values of that type (dates by instant); type 0 never equals.
    bool isEqualToOptionValue(const F2MonSvOptionValue* other) const;
    // Against a plain value: this value boxed by its type (number, text, date) compared with it.
    bool isEqual(const platform::Value& other) const;

    // A number for types 1 to 3, the text, the date as "yyyy-MM-dd+HH:mm"; null for type 0.
    platform::Value JSONSafeValue() const;
    std::optional<std::string> typeAsString() const { return typeAsString(type); }

    // The name of a type code; none for 0 and unknown codes.
    static std::optional<std::string> typeAsString(F2MonSvOptionValueType type);
    // A plain value as an option value: a date is type 5, a text 4, a bool 1, an integer 2, a
    // real 3; anything else none.
    static std::optional<F2MonSvOptionValue> convertToMonSvOptionValue(const platform::Value& value);
};
