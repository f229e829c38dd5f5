#pragma once

#include <string>
#include <vector>

#include <json/value.h>

// The conversions the generated chat messages read and write with. A JSON value of a type the
// conversion refuses fails with std::runtime_error, like every other failure of reading.
namespace WqsJson {

std::string readString(const Json::Value& value);
long long readInt64(const Json::Value& value);
bool readBool(const Json::Value& value);
const Json::Value& requireArray(const Json::Value& value);
std::vector<std::string> readStringList(const Json::Value& value);
std::vector<long long> readInt64List(const Json::Value& value);
Json::Value writeInt64s(const std::vector<long long>& values);

template <typename T>
void readEntities(const Json::Value& value, std::vector<T>& into) {
    const Json::Value& array = requireArray(value);
    into.resize(array.size());
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) into[i].fromJson(array[i]);
}

template <typename T>
Json::Value writeEntities(const std::vector<T>& entities) {
    Json::Value array(Json::arrayValue);
    for (const auto& entity : entities) array.append(entity.toJson());
    return array;
}

// Reads `text` into a JSON value; false when it is no JSON text.
bool parse(const std::string& text, Json::Value& root);
// One line of JSON without spaces, members in key order, then one newline.
std::string write(const Json::Value& root);

}  // namespace WqsJson
