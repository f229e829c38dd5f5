/*
 * Wraps jsoncpp for the chat messages: single values, lists, parsing and writing. The list readers
 * check the array with requireArray and convert each element through the single-value readers, so
 * one bad element fails the whole list.
 */
#include "src/chat/core/parsing/WqsJson.h"

#include <memory>
#include <stdexcept>

#include <json/reader.h>
#include <json/writer.h>

namespace WqsJson {

namespace {

// Json::Exception derives from std::exception, not std::runtime_error, so without this translation
// a handler for runtime_error would miss a refused conversion.
template <typename F>
auto converted(F&& conversion) {
    try {
        return conversion();
    } catch (const Json::Exception& error) {
        throw std::runtime_error(error.what());
    }
}

}  // namespace

// jsoncpp converts leniently: null gives "" and the number 5 gives "5", while an array or object
// throws.
std::string readString(const Json::Value& value) {
    return converted([&] { return value.asString(); });
}

// Null reads as 0; a string throws even if it spells a number.
long long readInt64(const Json::Value& value) {
    return converted([&] { return static_cast<long long>(value.asInt64()); });
}

bool readBool(const Json::Value& value) {
    return converted([&] { return value.asBool(); });
}

const Json::Value& requireArray(const Json::Value& value) {
    // Null passes as an empty list, since its size() is 0.
    if (!value.isArray() && !value.isNull()) throw std::runtime_error("Expected an array");
    return value;
}

std::vector<std::string> readStringList(const Json::Value& value) {
    const Json::Value& array = requireArray(value);
    std::vector<std::string> strings;
    strings.reserve(array.size());
    for (const auto& element : array) strings.push_back(readString(element));
    return strings;
}

std::vector<long long> readInt64List(const Json::Value& value) {
    const Json::Value& array = requireArray(value);
    std::vector<long long> numbers;
    numbers.reserve(array.size());
    for (const auto& element : array) numbers.push_back(readInt64(element));
    return numbers;
}

Json::Value writeInt64s(const std::vector<long long>& values) {
    Json::Value array(Json::arrayValue);
    for (const long long v : values) array.append(Json::Int64(v));
    return array;
}

bool parse(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // The parser's error text is dropped; callers learn only success or failure.
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
}

std::string write(const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    // Empty indentation keeps the text on one line; the newline is added below because the writer
    // ends without one.
    builder["indentation"] = "";
    return Json::writeString(builder, root) + "\n";
}

}  // namespace WqsJson
