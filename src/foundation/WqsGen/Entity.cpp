#include "src/foundation/WqsGen/Entity.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace WqsGen {

std::string Entity::formatDate(long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.000+00:00", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

void Entity::parseDate(long& seconds, const std::string& text) {
    const auto fail = [&text] { throw std::runtime_error("Entity: Unable to parse time " + text); };
    if (text.size() != 29) fail();
    const std::string zone = text.substr(23);
    if (zone != "+00:00" && zone != "-00:00") fail();
    // yyyy-MM-ddTHH:mm:ss.SSS: digits where the form has digits, its separators elsewhere.
    static const char kForm[] = "dddd-dd-ddTdd:dd:dd.ddd";
    for (std::size_t i = 0; i < 23; ++i) {
        const char c = text[i];
        if (kForm[i] == 'd' ? (c < '0' || c > '9') : c != kForm[i]) fail();
    }
    const auto number = [&text](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
    std::tm tm{};
    tm.tm_year = number(0, 4) - 1900;
    tm.tm_mon = number(5, 2) - 1;
    tm.tm_mday = number(8, 2);
    tm.tm_hour = number(11, 2);
    tm.tm_min = number(14, 2);
    tm.tm_sec = number(17, 2);
    // timegm rolls impossible fields over (month 00, 30 February, second 60) into another instant;
    // a date that does not come back unchanged from the instant is no date at all.
    const std::tm asRead = tm;
    const std::time_t instant = timegm(&tm);
    std::tm back{};
    gmtime_r(&instant, &back);
    if (back.tm_year != asRead.tm_year || back.tm_mon != asRead.tm_mon || back.tm_mday != asRead.tm_mday ||
        back.tm_hour != asRead.tm_hour || back.tm_min != asRead.tm_min || back.tm_sec != asRead.tm_sec)
        fail();
    seconds = static_cast<long>(instant);
}

bool Entity::has(const Json::Value& object, const char* key) {
    return object.isObject() && object.isMember(key);
}

const Json::Value& Entity::required(const Json::Value& object, const char* key) {
    // One lookup: reading a page of thousands of events asks for every member this way.
    const Json::Value* member = object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
    if (!member) throw std::runtime_error(std::string("Missing property ") + key + " is not optional!");
    return *member;
}

void Entity::requireNotEmpty(bool empty, const char* key) {
    if (empty) throw std::runtime_error(std::string("Empty collection ") + key + " is not optional!");
}

std::vector<std::string> Entity::readStrings(const Json::Value& array) {
    std::vector<std::string> strings;
    if (!array.isArray()) return strings;  // a list that is not an array counts as absent
    strings.reserve(array.size());
    for (const auto& element : array) strings.push_back(element.asString());
    return strings;
}

Json::Value Entity::writeStrings(const std::vector<std::string>& strings) {
    Json::Value array(Json::arrayValue);
    for (const auto& text : strings) array.append(text);
    return array;
}

}  // namespace WqsGen
