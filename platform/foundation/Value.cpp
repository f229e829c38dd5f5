/*
 * Gives Value its lenient conversions, container access, text form and deep merge. The helpers
 * parse and format text, and the members switch on type(), which is the index of the held
 * alternative, so the Type enumerators and the variant's alternatives must stay in the same order.
 * A string goes to a number by way of the strict whole-text parsers, with the caller's fallback
 * when they refuse it. Reads that find nothing give the one shared null value, so they can be
 * chained without checks. The mutable key access and append instead turn a null value into the
 * container they need.
 */
#include "platform/foundation/Value.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

// The result is a view into the caller's text, so it lives only as long as that text; text of
// nothing but white space gives an empty view.
std::string_view valueTrimmed(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A whole string (surrounding white space allowed) that is a decimal integer.
std::optional<std::int64_t> valueParseInteger(std::string_view text) {
    std::string_view s = valueTrimmed(text);
    // from_chars takes a leading minus but no plus, so a plus is dropped here to let "+5" read as
    // 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses text with a tail such as "12abc". A number beyond 64 bits is refused
    // as well, which leaves intValue to read it as a real and clamp it.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

// A whole string that is a finite decimal number ("1.5", "-2e3", "12").
std::optional<double> valueParseReal(std::string_view text) {
    std::string_view s = valueTrimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // from_chars also reads "inf" and "nan" as numbers; the finite check keeps them out, so a
    // parsed string is never one of those.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::int64_t valueClampToInt64(double d) {
    // Converting an out-of-range double is undefined; clamp first.
    constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
    // The bound itself must clamp, since 2^63 is one more than the largest integer. Below it the
    // cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. NaN passes both
    // comparisons, so callers must exclude it first.
    if (d >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (d <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// Shortest text that reads back as the same double; integral values without ".0", as number
// objects print them.
std::string valueFormatReal(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buffer[64];
    // Without a format, to_chars picks the shorter of plain and exponent notation: 3.0 gives "3",
    // while 100000.0 gives "1e+05".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// Strings inside collections are quoted unless they consist only of characters that a
// property-list text reader takes bare.
bool valueNeedsQuotes(const std::string& s) {
    // An empty string written bare would leave no trace in the output, so it gets quotes.
    if (s.empty()) return true;
    // Bytes are taken as unsigned, so those of non-ASCII text are 128 or more, match no bare range
    // and cause quoting.
    for (unsigned char c : s) {
        bool bare = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '$' || c == '.' || c == '/' || c == ':' || c == '-';
        if (!bare) return true;
    }
    return false;
}

std::string valueQuotedIfNeeded(const std::string& s) {
    if (!valueNeedsQuotes(s)) return s;
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            // Other bytes, including those of UTF-8 sequences, go through as they are.
            default: out += c;
        }
    }
    out += '"';
    return out;
}

std::string valueFormatDate(const Date& date) {
    // Rounding down rather than towards zero keeps times before 1970 in the right second: -0.5
    // becomes -1, shown as 1969-12-31 23:59:59.
    double floored = std::floor(date.secondsSince1970);
    std::time_t t = static_cast<std::time_t>(floored);
    std::tm parts{};
    // gmtime_r fails when the year does not fit its field; the plain count of seconds is shown
    // then.
    if (!gmtime_r(&t, &parts)) return valueFormatReal(date.secondsSince1970);
    char buffer[64];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &parts);
    return std::string(buffer, n);
}

std::string valueFormatData(const Data& data) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string out = "<";
    out.reserve(data.size() * 2 + 2);
    for (std::uint8_t b : data) {
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 0x0f];
    }
    out += '>';
    return out;
}

// Appends to `out` and recurses into containers. The container writes the indent before each item,
// so a nested value starts right after it, and only the closing bracket is indented here, by the
// item's own depth. `topLevel` matters to strings alone: bare when described directly, quoted as
// needed inside a container.
void valueDescribe(const Value& v, int depth, bool topLevel, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
    const std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
    switch (v.type()) {
        case Value::Type::Null: out += "<null>"; break;
        case Value::Type::Bool: out += v.boolValue() ? "1" : "0"; break;
        case Value::Type::Integer:
        case Value::Type::Real: out += v.stringValue(); break;
        case Value::Type::String: out += topLevel ? *v.string() : valueQuotedIfNeeded(*v.string()); break;
        case Value::Type::Data: out += valueFormatData(*v.data()); break;
        case Value::Type::Date: out += valueFormatDate(*v.date()); break;
        case Value::Type::Array: {
            const auto& items = *v.arrayPtr();
            if (items.empty()) {
                out += "()";
                break;
            }
            out += "(\n";
            for (std::size_t i = 0; i < items.size(); ++i) {
                out += inner;
                valueDescribe(items[i], depth + 1, false, out);
                // Array items are separated by commas with none after the last, whereas each
                // dictionary entry below ends in a semicolon.
                out += i + 1 < items.size() ? ",\n" : "\n";
            }
            out += indent;
            out += ')';
            break;
        }
        case Value::Type::Dictionary: {
            const auto& entries = *v.dictionaryPtr();
            if (entries.empty()) {
                out += "{}";
                break;
            }
            out += "{\n";
            for (const auto& [key, item] : entries) {
                out += inner;
                out += valueQuotedIfNeeded(key);
                out += " = ";
                valueDescribe(item, depth + 1, false, out);
                out += ";\n";
            }
            out += indent;
            out += '}';
            break;
        }
    }
}

}  // namespace

bool Value::boolValue(bool fallback) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_);
        case Type::Integer: return std::get<std::int64_t>(v_) != 0;
        // NaN compares unequal to zero, so it reads as true.
        case Type::Real: return std::get<double>(v_) != 0;
        case Type::String: {
            // As string objects read a bool: a leading Y, y, T, t or non-zero digit (after
            // white space, a sign and zeros) is true. Words and zeros that clearly mean false
            // are false; text that means neither gives the fallback.
            std::string_view s = valueTrimmed(std::get<std::string>(v_));
            if (s.empty()) return fallback;
            char first = s.front();
            // The first letter alone decides, so "Table" is true and "nothing" is false.
            if (first == 'Y' || first == 'y' || first == 'T' || first == 't') return true;
            if (first == 'N' || first == 'n' || first == 'F' || first == 'f') return false;
            // A complete number is judged by its value, so "0.5" is true though it starts with a
            // zero, and "-0" is false. The scan below handles only text that is not one: "007x"
            // reaches the 7 and is true, "0x" runs into a letter and gives the fallback.
            if (auto d = valueParseReal(s)) return *d != 0;
            std::size_t i = 0;
            if (s[i] == '+' || s[i] == '-') ++i;
            while (i < s.size() && s[i] == '0') ++i;
            if (i < s.size() && s[i] >= '1' && s[i] <= '9') return true;
            return fallback;
        }
        default: return fallback;
    }
}

std::int64_t Value::intValue(std::int64_t fallback) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Integer: return std::get<std::int64_t>(v_);
        case Type::Real: {
            double d = std::get<double>(v_);
            // NaN has no nearest integer and takes the fallback; infinities clamp to the ends of
            // the range.
            return std::isnan(d) ? fallback : valueClampToInt64(d);
        }
        case Type::String: {
            const auto& s = std::get<std::string>(v_);
            // The integer parse comes first because a double is exact only up to 2^53:
            // "9007199254740993" would lose its last digit as a real. The second parse serves
            // "1.9", which gives 1, and "9223372036854775808", which clamps to the maximum.
            if (auto i = valueParseInteger(s)) return *i;
            if (auto d = valueParseReal(s)) return valueClampToInt64(*d);
            return fallback;
        }
        default: return fallback;
    }
}

double Value::doubleValue(double fallback) const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
        // Integers beyond 2^53 in magnitude may be rounded to a neighbouring double.
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Real: return std::get<double>(v_);
        case Type::String: {
            if (auto d = valueParseReal(std::get<std::string>(v_))) return *d;
            return fallback;
        }
        default: return fallback;
    }
}

std::string Value::stringValue(std::string_view fallback) const {
    switch (type()) {
        case Type::String: return std::get<std::string>(v_);
        case Type::Bool: return std::get<bool>(v_) ? "1" : "0";
        case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
        // An integral real loses its type in the text: 3.0 and the integer 3 both give "3".
        case Type::Real: return valueFormatReal(std::get<double>(v_));
        default: return std::string(fallback);
    }
}

const Value::Array& Value::asArray() const {
    // Nothing is converted here, so a null value throws too.
    if (auto* a = arrayPtr()) return *a;
    throw std::invalid_argument("Value is not an array");
}

Value::Array& Value::asArray() {
    if (auto* a = arrayPtr()) return *a;
    throw std::invalid_argument("Value is not an array");
}

const Value::Dictionary& Value::asDictionary() const {
    if (auto* d = dictionaryPtr()) return *d;
    throw std::invalid_argument("Value is not a dictionary");
}

Value::Dictionary& Value::asDictionary() {
    if (auto* d = dictionaryPtr()) return *d;
    throw std::invalid_argument("Value is not a dictionary");
}

const Value& Value::operator[](std::string_view key) const {
    const Value* found = find(key);
    return found ? *found : null();
}

Value& Value::operator[](std::string_view key) {
    // Only null is turned into a dictionary; any other type that is not one makes asDictionary
    // throw, with the value left as it was.
    if (isNull()) v_ = Dictionary{};
    auto& dict = asDictionary();
    auto it = dict.find(key);
    // A missing key is added with a null value even if the caller assigns nothing, and
    // UserDefaults::set refuses a dictionary holding such an entry.
    if (it == dict.end()) it = dict.emplace(std::string(key), Value()).first;
    return it->second;
}

// A key stored with a null value gives a pointer to that null, so this tells it from a missing
// key, which operator[] does not.
const Value* Value::find(std::string_view key) const {
    const auto* dict = dictionaryPtr();
    if (!dict) return nullptr;
    auto it = dict->find(key);
    return it == dict->end() ? nullptr : &it->second;
}

bool Value::erase(std::string_view key) {
    auto* dict = dictionaryPtr();
    if (!dict) return false;
    auto it = dict->find(key);
    if (it == dict->end()) return false;
    dict->erase(it);
    return true;
}

const Value& Value::valueForKeyPath(std::string_view path) const {
    const Value* current = this;
    while (true) {
        std::size_t dot = path.find('.');
        // For "a.b" the first pass looks up "a" and the second "b", where `dot` is npos and substr
        // takes the whole rest. An empty step, as in "a..b", looks up the empty key, and a key
        // that itself contains a dot cannot be reached.
        const Value* next = current->find(path.substr(0, dot));
        if (!next) return null();
        if (dot == std::string_view::npos) return *next;
        current = next;
        path.remove_prefix(dot + 1);
    }
}

const Value& Value::operator[](std::size_t index) const {
    const auto* items = arrayPtr();
    if (!items || index >= items->size()) return null();
    return (*items)[index];
}

void Value::append(Value v) {
    if (isNull()) v_ = Array{};
    // Throws when the value is neither null nor an array. Growing the array may move its items, so
    // references taken from it earlier must not be used afterwards.
    asArray().push_back(std::move(v));
}

std::size_t Value::size() const {
    switch (type()) {
        case Type::Array: return std::get<Array>(v_).size();
        case Type::Dictionary: return std::get<Dictionary>(v_).size();
        case Type::Data: return std::get<platform::Data>(v_).size();
        case Type::String: return std::get<std::string>(v_).size();
        default: return 0;
    }
}

// Variants are equal only if they hold the same alternative, so integer 1, real 1.0 and true all
// differ. UserDefaults::set relies on this to detect a change: replacing 1 by 1.0 counts as one.
bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

std::string Value::description() const {
    std::string out;
    valueDescribe(*this, 0, true, out);
    return out;
}

const Value& Value::null() {
    static const Value kNull;
    return kNull;
}

Value deepMerge(const Value& base, const Value& override) {
    const auto* baseDict = base.dictionaryPtr();
    const auto* overrideDict = override.dictionaryPtr();
    // Unless both sides are dictionaries the override wins whole: arrays are replaced, not joined,
    // and a null override replaces the base value.
    if (!baseDict || !overrideDict) return override;
    Value::Dictionary merged = *baseDict;
    for (const auto& [key, value] : *overrideDict) {
        auto it = merged.find(key);
        if (it == merged.end()) {
            merged.emplace(key, value);
        } else {
            // With base {a: {x: 1, y: 2}} and override {a: {y: 3}}, this step yields {a: {x: 1, y:
            // 3}}. The merged result is a separate value, complete before it replaces the entry it
            // was built from.
            it->second = deepMerge(it->second, value);
        }
    }
    return Value(std::move(merged));
}

}  // namespace platform
