/*
 * Holds one typed value of a list item: reads it from JSON, compares it and converts it to and
 * from plain values. The type selects the field that each operation looks at. Dates pass through
 * the date functions of F2MonSvOption, so items and options share one text form.
 */
#include "src/markets/MonSv/F2MonSvOptionValue.h"

#include "src/markets/MonSv/F2MonSvOption.h"

void F2MonSvOptionValue::setValuesForKeysWithDictionary(const platform::Value& dictionary) {
    if (const platform::Value* v = dictionary.find("stringValue")) {
        // The type is set before the value is checked, here and in the branches below. On a fresh
        // object {"intValue": "x"} therefore gives an integer of 0, not an untyped value.
        type = F2MonSvOptionValueTypeString;
        if (const std::string* s = v->string()) stringValue = *s;
    } else if (const platform::Value* v = dictionary.find("intValue")) {
        type = F2MonSvOptionValueTypeInt;
        if (v->isNumber()) intValue = static_cast<std::int32_t>(v->intValue());
    } else if (const platform::Value* v = dictionary.find("doubleValue")) {
        type = F2MonSvOptionValueTypeDouble;
        if (v->isNumber()) doubleValue = v->doubleValue();
    } else if (const platform::Value* v = dictionary.find("boolValue")) {
        type = F2MonSvOptionValueTypeBool;
        // Numbers are accepted for a bool as well.
        if (v->isBool() || v->isNumber()) boolValue = v->boolValue();
    } else if (const platform::Value* v = dictionary.find("dateValue")) {
        type = F2MonSvOptionValueTypeDate;
        // A text that does not parse leaves the date empty, and an empty date equals nothing in
        // the comparisons below.
        if (const std::string* s = v->string()) dateValue = F2MonSvOption::dateFromString(*s);
    }
}

bool F2MonSvOptionValue::isEqualToOptionValue(const F2MonSvOptionValue* other) const {
    if (other == nullptr || other->type != type) return false;
    switch (type) {
        case F2MonSvOptionValueTypeBool: return boolValue == other->boolValue;
        case F2MonSvOptionValueTypeInt: return intValue == other->intValue;
        case F2MonSvOptionValueTypeDouble: return doubleValue == other->doubleValue;
        case F2MonSvOptionValueTypeString: return stringValue == other->stringValue;
        // The has_value test is needed because two empty optionals would compare equal.
        case F2MonSvOptionValueTypeDate: return dateValue.has_value() && dateValue == other->dateValue;
        default: return false;
    }
}

bool F2MonSvOptionValue::isEqual(const platform::Value& other) const {
    switch (type) {
        case F2MonSvOptionValueTypeBool:
            if (other.isBool()) return other.boolValue() == boolValue;
            // A bool also matches its number form: true equals 1 and false equals 0, while 2
            // equals neither.
            return other.isNumber() && other.doubleValue() == (boolValue ? 1.0 : 0.0);
        // The comparison is made in double, which holds every 32-bit integer exactly, so 5 matches
        // 5.0 but not 5.5.
        case F2MonSvOptionValueTypeInt: return other.isNumber() && other.doubleValue() == intValue;
        case F2MonSvOptionValueTypeDouble: return other.isNumber() && other.doubleValue() == doubleValue;
        case F2MonSvOptionValueTypeString: return other.string() != nullptr && *other.string() == stringValue;
        case F2MonSvOptionValueTypeDate:
            // Without this test a text that fails to parse would match an item without a date,
            // since both sides would be empty.
            if (!dateValue) return false;
            if (const platform::Date* d = other.date()) return *d == *dateValue;
            // Options carry chosen dates as their JSON-safe text.
            if (const std::string* s = other.string()) return F2MonSvOption::dateFromString(*s) == dateValue;
            return false;
        default: return false;
    }
}

platform::Value F2MonSvOptionValue::JSONSafeValue() const {
    switch (type) {
        case F2MonSvOptionValueTypeBool: return platform::Value(boolValue);
        case F2MonSvOptionValueTypeInt: return platform::Value(intValue);
        case F2MonSvOptionValueTypeDouble: return platform::Value(doubleValue);
        case F2MonSvOptionValueTypeString: return platform::Value(stringValue);
        case F2MonSvOptionValueTypeDate:
            // A date item whose text did not parse becomes null here.
            return dateValue ? platform::Value(F2MonSvOption::stringFromDate(*dateValue)) : platform::Value();
        default: return platform::Value();
    }
}

// The names returned are the keys the readers look for, so a change here must be made in both
// setValuesForKeysWithDictionary methods too.
std::optional<std::string> F2MonSvOptionValue::typeAsString(F2MonSvOptionValueType type) {
    switch (type) {
        case F2MonSvOptionValueTypeBool: return "boolValue";
        case F2MonSvOptionValueTypeInt: return "intValue";
        case F2MonSvOptionValueTypeDouble: return "doubleValue";
        case F2MonSvOptionValueTypeString: return "stringValue";
        case F2MonSvOptionValueTypeDate: return "dateValue";
        default: return std::nullopt;
    }
}

// The kind of the plain value alone decides the type: a text that looks like a date stays a
// string, as no parsing is tried.
std::optional<F2MonSvOptionValue> F2MonSvOptionValue::convertToMonSvOptionValue(const platform::Value& value) {
    F2MonSvOptionValue out;
    if (const platform::Date* d = value.date()) {
        out.type = F2MonSvOptionValueTypeDate;
        out.dateValue = *d;
    } else if (const std::string* s = value.string()) {
        out.type = F2MonSvOptionValueTypeString;
        out.stringValue = *s;
    } else if (value.isBool()) {
        out.type = F2MonSvOptionValueTypeBool;
        out.boolValue = value.boolValue();
    } else if (value.isInteger()) {
        out.type = F2MonSvOptionValueTypeInt;
        out.intValue = static_cast<std::int32_t>(value.intValue());
    } else if (value.isReal()) {
        out.type = F2MonSvOptionValueTypeDouble;
        out.doubleValue = value.doubleValue();
    } else {
        return std::nullopt;
    }
    return out;
}
