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

}  // namespace MSG::JsonRead
