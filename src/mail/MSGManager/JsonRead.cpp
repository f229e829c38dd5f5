#include "src/mail/MSGManager/JsonRead.h"

#include <json/json.h>

#include <limits>
#include <memory>

namespace MSG::JsonRead {

namespace {
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}
}  // namespace

bool isText(const Json::Value& value) { return value.isString(); }

std::string text(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

bool hasUnsigned(const Json::Value& value) {
    if (value.isBool() || !value.isNumeric()) return false;
    if (value.isUInt64() || value.isInt64()) return value.isUInt();
    if (value.isDouble()) {
        const double d = value.asDouble();
        return d >= 0 && d <= static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    }
    return false;
}

std::uint32_t unsigned32(const Json::Value& value) {
    if (!hasUnsigned(value)) return 0;
    if (value.isDouble() && !value.isIntegral()) return static_cast<std::uint32_t>(value.asDouble());
    return value.asUInt();
}

std::int32_t int32(const Json::Value& value) {
    if (value.isBool() || !value.isNumeric()) return 0;
    if (value.isInt()) return value.asInt();
    if (value.isDouble() && !value.isIntegral()) {
        const double d = value.asDouble();
        if (d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(d);
    }
    return 0;
}

std::int64_t int64(const Json::Value& value) {
    if (value.isBool() || !value.isNumeric()) return 0;
    if (value.isInt64()) return value.asInt64();
    if (value.isDouble() && !value.isIntegral()) {
        const double d = value.asDouble();
        if (d >= -9.2e18 && d <= 9.2e18) return static_cast<std::int64_t>(d);
    }
    return 0;
}

bool boolean(const Json::Value& value) { return value.isBool() && value.asBool(); }

const Json::Value& member(const Json::Value& object, const char* name) {
    if (!object.isObject()) return nullValue();
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : nullValue();
}

// A CharReader is not safe to share between threads, and building one per call costs more than
// parsing a short item: each thread keeps its own.
namespace {
Json::CharReader& threadReader() {
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    return *reader;
}
}  // namespace

bool parse(const std::string& text, Json::Value& out) {
    std::string errors;
    return parse(text, out, errors);
}

bool parse(const std::string& text, Json::Value& out, std::string& errors) {
    errors.clear();
    out = Json::Value();
    if (!threadReader().parse(text.data(), text.data() + text.size(), &out, &errors)) {
        out = Json::Value();
        return false;
    }
    return true;
}

std::string compactString(const std::string& text) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, Json::Value(text));
}

namespace {

// A strict scanner over one text; each step returns false at anything outside the plain form.
class PlainJsonScanner {
public:
    explicit PlainJsonScanner(std::string_view text, PlainMember* members = nullptr, std::size_t count = 0)
        : p_(text.data()), end_(text.data() + text.size()), members_(members), count_(count) {}

    bool object() {
        skipSpace();
        if (!objectValue(0)) return false;
        skipSpace();
        return p_ == end_;
    }

private:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxDigits = 300;

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }
    static bool hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    bool string(bool name) {
        if (!take('"')) return false;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_++);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (name || p_ == end_) return false;
            const char e = *p_++;
            if (e == 'u') {
                if (end_ - p_ < 4 || !hex(p_[0]) || !hex(p_[1]) || !hex(p_[2]) || !hex(p_[3])) return false;
                // Surrogates (D800 to DFFF) pair up or fail in a reader's own way: left to it.
                const char first = static_cast<char>(p_[0] | 0x20), second = static_cast<char>(p_[1] | 0x20);
                if (first == 'd' && (second == '8' || second == '9' || (second >= 'a' && second <= 'f'))) return false;
                p_ += 4;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }
    bool digits(int& count) {
        const char* start = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        count += static_cast<int>(p_ - start);
        return p_ != start;
    }
    bool number() {
        take('-');
        int count = 0;
        if (p_ != end_ && *p_ == '0') {
            ++p_;
            ++count;
        } else if (!digits(count)) {
            return false;
        }
        if (take('.') && !digits(count)) return false;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) return false;
        return count <= kMaxDigits;
    }
    bool value(int depth) {
        skipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return objectValue(depth + 1);
            case '[': return arrayValue(depth + 1);
            case '"': return string(false);
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            default: return number();
        }
    }
    bool objectValue(int depth) {
        if (depth > kMaxDepth || !take('{')) return false;
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            skipSpace();
            const char* name = p_ + 1;
            if (!string(true)) return false;
            const std::string_view nameText(name, static_cast<std::size_t>(p_ - 1 - name));
            skipSpace();
            if (!take(':')) return false;
            skipSpace();
            const char* start = p_;
            if (!value(depth)) return false;
            if (depth == 0)
                for (std::size_t i = 0; i < count_; ++i)
                    if (members_[i].name == nameText) members_[i].value = std::string_view(start, static_cast<std::size_t>(p_ - start));
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return false;
        }
    }
    bool arrayValue(int depth) {
        if (depth > kMaxDepth || !take('[')) return false;
        skipSpace();
        if (take(']')) return true;
        for (;;) {
            if (!value(depth)) return false;
            skipSpace();
            if (take(']')) return true;
            if (!take(',')) return false;
        }
    }

    const char* p_;
    const char* end_;
    PlainMember* members_;
    std::size_t count_;
};

}  // namespace

bool isPlainObjectText(std::string_view text) { return PlainJsonScanner(text).object(); }

bool isPlainObjectText(std::string_view text, PlainMember* members, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) members[i].value = {};
    return PlainJsonScanner(text, members, count).object();
}

}  // namespace MSG::JsonRead
