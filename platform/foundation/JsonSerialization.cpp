#include "platform/foundation/JsonSerialization.h"

#include <cmath>
#include <limits>
#include <memory>

#include <json/json.h>

namespace platform {

namespace {

bool jsonSerializationReadStrict(std::string_view text, ::Json::Value& root, std::string& errors) {
    ::Json::CharReaderBuilder builder;
    ::Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<::Json::CharReader> reader(builder.newCharReader());
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {
        // JsonCpp throws rather than reports when nesting exceeds its stack limit.
        errors = e.what();
        return false;
    }
}

}  // namespace

platform::Value JsonSerialization::parse(std::string_view text) {
    ::Json::Value root;
    std::string errors;
    if (!jsonSerializationReadStrict(text, root, errors)) throw JsonError(errors.empty() ? "invalid JSON" : errors);
    return fromJsonCpp(root);
}

std::optional<::Json::Value> JsonSerialization::tryParseJsonCpp(std::string_view text) {
    ::Json::Value root;
    std::string errors;
    if (!jsonSerializationReadStrict(text, root, errors)) return std::nullopt;
    return root;
}

std::optional<platform::Value> JsonSerialization::tryParse(std::string_view text) {
    try {
        return parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string JsonSerialization::writeJsonCpp(const ::Json::Value& value) {
    ::Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return ::Json::writeString(builder, value);
}

std::string JsonSerialization::write(const platform::Value& value, bool pretty) {
    ::Json::Value root = toJsonCpp(value);
    ::Json::StreamWriterBuilder builder;
    builder["indentation"] = pretty ? "  " : "";
    builder["emitUTF8"] = true;
    // Seventeen significant digits read back as the same double.
    builder["precision"] = 17;
    return ::Json::writeString(builder, root);
}

platform::Value JsonSerialization::fromJsonCpp(const ::Json::Value& json) {
    switch (json.type()) {
        case ::Json::nullValue: return platform::Value();
        case ::Json::booleanValue: return platform::Value(json.asBool());
        case ::Json::intValue: return platform::Value(json.asInt64());
        case ::Json::uintValue: {
            ::Json::UInt64 u = json.asUInt64();
            if (u <= static_cast<::Json::UInt64>(std::numeric_limits<std::int64_t>::max())) {
                return platform::Value(static_cast<std::int64_t>(u));
            }
            return platform::Value(static_cast<double>(u));
        }
        case ::Json::realValue: return platform::Value(json.asDouble());
        case ::Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            json.getString(&begin, &end);
            return platform::Value(std::string(begin ? begin : "", begin ? static_cast<std::size_t>(end - begin) : 0));
        }
        case ::Json::arrayValue: {
            platform::Value::Array items;
            items.reserve(json.size());
            for (const auto& item : json) items.push_back(fromJsonCpp(item));
            return platform::Value(std::move(items));
        }
        case ::Json::objectValue: {
            platform::Value::Dictionary entries;
            for (auto it = json.begin(); it != json.end(); ++it) {
                entries.emplace(it.name(), fromJsonCpp(*it));
            }
            return platform::Value(std::move(entries));
        }
    }
    return platform::Value();
}

::Json::Value JsonSerialization::toJsonCpp(const platform::Value& value) {
    using Type = platform::Value::Type;
    switch (value.type()) {
        case Type::Null: return ::Json::Value(::Json::nullValue);
        case Type::Bool: return ::Json::Value(value.boolValue());
        case Type::Integer: return ::Json::Value(static_cast<::Json::Int64>(value.intValue()));
        case Type::Real: {
            double d = value.doubleValue();
            if (!std::isfinite(d)) throw JsonError("JSON has no form for a non-finite number");
            return ::Json::Value(d);
        }
        case Type::String: {
            const std::string& s = *value.string();
            return ::Json::Value(s.data(), s.data() + s.size());
        }
        case Type::Data: throw JsonError("JSON has no form for data");
        case Type::Date: throw JsonError("JSON has no form for a date");
        case Type::Array: {
            ::Json::Value out(::Json::arrayValue);
            const auto& items = *value.arrayPtr();
            out.resize(static_cast<::Json::ArrayIndex>(items.size()));
            for (std::size_t i = 0; i < items.size(); ++i) {
                out[static_cast<::Json::ArrayIndex>(i)] = toJsonCpp(items[i]);
            }
            return out;
        }
        case Type::Dictionary: {
            ::Json::Value out(::Json::objectValue);
            for (const auto& [key, item] : *value.dictionaryPtr()) {
                out[key] = toJsonCpp(item);
            }
            return out;
        }
    }
    return ::Json::Value();
}

}  // namespace platform
