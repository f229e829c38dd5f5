/*
 * Reads options from JSON, compares them and writes them back into request entries. Reading turns
 * date texts into dates and JSONSafeValues turns them back into text, both through one shared
 * formatter, so the two directions use the same pattern and time zone. The list comparisons rest
 * on isEqual, which treats an option without an id or values as equal to nothing.
 */
#include "src/markets/MonSv/F2MonSvOption.h"

#include <map>
#include <mutex>

#include "platform/text/DateFormatter.h"

namespace {

// One formatter for every thread that reads or writes option dates (reply threads and the main
// thread), behind its lock. Made on first use and never destroyed, so no worker can meet it gone.
struct OptionDateFormatter {
    std::mutex formatterMutex;  // guards formatter
    std::shared_ptr<platform::text::DateFormatter> formatter;
};

OptionDateFormatter& optionDateFormatter() {
    // The initialisation of a function-local static runs once even when several threads arrive
    // together, so the formatter is fully set up before a caller can see it.
    static OptionDateFormatter* shared = [] {
        auto* made = new OptionDateFormatter();
        made->formatter = platform::text::DateFormatter::create();
        // The POSIX locale keeps the digits and the 24-hour pattern independent of the user's
        // regional settings.
        made->formatter->setLocale(platform::text::Locale::posix());
        // The quoted plus sign is literal, giving texts such as 2024-03-05+14:30. Seconds are not
        // written, so a date that goes through text comes back at the whole minute.
        made->formatter->setDateFormat("yyyy-MM-dd'+'HH:mm");
        return made;
    }();
    return *shared;
}

// Two numbers are compared as doubles, so an integer 1 equals a real 1.0; other pairs use the
// value's own equality.
bool plainValuesEqual(const platform::Value& a, const platform::Value& b) {
    if (a.isNumber() && b.isNumber()) return a.doubleValue() == b.doubleValue();
    return a == b;
}

}  // namespace

F2MonSvOption::F2MonSvOption(std::string optionID, F2MonSvOptionValueType type, std::vector<platform::Value> values)
    : optionID(std::move(optionID)), type(type), values(std::move(values)) {}

std::string F2MonSvOption::stringFromDate(platform::Date date) {
    OptionDateFormatter& shared = optionDateFormatter();
    std::lock_guard guard(shared.formatterMutex);
    // The formatter outlives a change of the device's time zone, so the zone is set again on each
    // call, under the lock because it alters shared state.
    shared.formatter->setTimeZone(platform::text::TimeZone::local());
    return shared.formatter->string(date);
}

std::optional<platform::Date> F2MonSvOption::dateFromString(const std::string& text) {
    OptionDateFormatter& shared = optionDateFormatter();
    std::lock_guard guard(shared.formatterMutex);
    shared.formatter->setTimeZone(platform::text::TimeZone::local());
    return shared.formatter->date(text);
}

void F2MonSvOption::setValuesForKeysWithDictionary(const platform::Value& dictionary) {
    if (const std::string* id = dictionary["optionId"].string()) optionID = *id;
    const platform::Value* value = dictionary.find("value");
    if (value == nullptr) return;
    // The order of this table decides when several keys are present: {"intValue": 5,
    // "stringValue": "5"} is read as a string.
    static constexpr std::pair<const char*, F2MonSvOptionValueType> kKeys[] = {
        {"stringValue", F2MonSvOptionValueTypeString}, {"intValue", F2MonSvOptionValueTypeInt},
        {"doubleValue", F2MonSvOptionValueTypeDouble}, {"boolValue", F2MonSvOptionValueTypeBool},
        {"dateValue", F2MonSvOptionValueTypeDate}};
    for (const auto& [key, keyType] : kKeys) {
        const platform::Value* held = value->find(key);
        if (held == nullptr) continue;
        type = keyType;
        if (const platform::Value::Array* array = held->arrayPtr()) {
            values = *array;
        } else {
            values = {*held};
        }
        // The emptiness test must come before front(), since an empty array is accepted above and
        // leaves no values.
        if (type == F2MonSvOptionValueTypeDate && !values.empty() && values.front().isString()) {
            for (platform::Value& v : values) {
                if (const std::string* text = v.string()) {
                    if (auto date = dateFromString(*text)) v = platform::Value(*date);
                }
            }
        }
        return;
    }
}

F2MonSvOption F2MonSvOption::fromJSON(const platform::Value& dictionary) {
    F2MonSvOption option;
    option.setValuesForKeysWithDictionary(dictionary);
    return option;
}

bool F2MonSvOption::isEqual(const F2MonSvOption& other) const {
    // Because of this test an incomplete option does not even equal itself.
    if (optionID.empty() || values.empty()) return false;
    if (optionID != other.optionID || type != other.type || values.size() != other.values.size()) return false;
    // Values are compared by position, so [1, 2] and [2, 1] differ.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!plainValuesEqual(values[i], other.values[i])) return false;
    }
    return true;
}

std::vector<platform::Value> F2MonSvOption::JSONSafeValues() const {
    std::vector<platform::Value> out;
    out.reserve(values.size());
    for (const platform::Value& v : values) {
        if (const platform::Date* date = v.date()) {
            out.emplace_back(stringFromDate(*date));
        } else {
            out.push_back(v);
        }
    }
    return out;
}

std::optional<platform::Value> F2MonSvOption::requestEntry() const {
    auto typeName = F2MonSvOptionValue::typeAsString(type);
    if (!typeName || optionID.empty()) return std::nullopt;
    platform::Value::Dictionary value;
    // The values go out as an array even when there is one, a form setValuesForKeysWithDictionary
    // also accepts.
    value[*typeName] = platform::Value(JSONSafeValues());
    return platform::Value::dictionary({{"optionId", optionID}, {"value", platform::Value(std::move(value))}});
}

std::string F2MonSvOption::description() const { return platform::Value(JSONSafeValues()).description(); }

bool F2MonSvOption::optionListIsContainedInOptionList(const std::vector<F2MonSvOption>& first,
                                                      const std::vector<F2MonSvOption>& second) {
    std::map<std::string, const F2MonSvOption*, std::less<>> byId;
    // The map holds pointers into the second list, which stays unchanged for the length of this
    // call.
    for (const F2MonSvOption& option : second) byId[option.optionID] = &option;
    for (const F2MonSvOption& option : first) {
        auto found = byId.find(option.optionID);
        // With a=1, b=2 in the first list, a second list of a=1 gives true and a=3 gives false.
        // Swapping the lists can change the answer when ids repeat.
        if (found != byId.end() && !option.isEqual(*found->second)) return false;
    }
    return true;
}

// Order counts here, unlike in the containment test, and two empty lists are equal.
bool F2MonSvOption::optionListsEqual(const std::vector<F2MonSvOption>& a, const std::vector<F2MonSvOption>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].isEqual(b[i])) return false;
    }
    return true;
}
