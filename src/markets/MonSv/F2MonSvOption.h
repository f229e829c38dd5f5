#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"

// One option as a layout uses it or as the user chose it: an id, a value type and its values
// (bools, integers, reals, texts, dates). Normally one value; the JSON may carry several.
// A plain value: a copy has the same id, type and values.
class F2MonSvOption {
public:
    F2MonSvOption() = default;
    F2MonSvOption(std::string optionID, F2MonSvOptionValueType type, std::vector<platform::Value> values);

    std::string optionID;
    F2MonSvOptionValueType type = F2MonSvOptionValueTypeNone;
    std::vector<platform::Value> values;

    // Reads {"optionId": id, "value": {"<type name>": v or [v...]}}: the first of stringValue,
    // intValue, doubleValue, boolValue, dateValue present sets the type; a single value is
    // wrapped. Date texts become dates ("yyyy-MM-dd+HH:mm"; a text that does not parse stays a
    // text, so it goes back unchanged). Without "value" only the id is set.
    void setValuesForKeysWithDictionary(const platform::Value& dictionary);
    static F2MonSvOption fromJSON(const platform::Value& dictionary);

    // Equal id, type and values; an option without an id or without values equals none.
    bool isEqual(const F2MonSvOption& other) const;
    // The values with every date written as "yyyy-MM-dd+HH:mm".
    std::vector<platform::Value> JSONSafeValues() const;
    // The entry written into requests: {"optionId": id, "value": {"<type name>": [values]}};
    // none for an option without an id or without a value type.
    std::optional<platform::Value> requestEntry() const;
    // The JSON-safe values as a log line shows them.
    std::string description() const;

    // NO as soon as an option of `first` has one of the same id in `second` (the later of equal
    // ids wins) that is not equal to it; ids missing from `second` are ignored.
    static bool optionListIsContainedInOptionList(const std::vector<F2MonSvOption>& first,
                                                  const std::vector<F2MonSvOption>& second);
    static bool optionListsEqual(const std::vector<F2MonSvOption>& a, const std::vector<F2MonSvOption>& b);

    // The one date form options read and write: "yyyy-MM-dd+HH:mm" (24-hour clock), in the
    // device's time zone, with fixed machine digits. Thread-safe.
    static std::string stringFromDate(platform::Date date);
    static std::optional<platform::Date> dateFromString(const std::string& text);
};
