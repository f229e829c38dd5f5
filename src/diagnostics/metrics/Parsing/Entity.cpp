#include "src/diagnostics/metrics/Parsing/Entity.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace WqsGen2 {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool digits(const std::string& text, std::size_t at, std::size_t count, unsigned& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

}  // namespace

std::string Entity::formatDate(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.000+00:00", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

void Entity::parseDate(std::int64_t& seconds, const std::string& text) {
    const auto fail = [&] { throw std::runtime_error("Entity: Unable to parse time " + text); };
    if (text.size() != 29) fail();
    const std::string zone = text.substr(23);
    if (zone != "+00:00" && zone != "-00:00") fail();
    unsigned year, month, day, hour, minute, second, millis;
    if (!digits(text, 0, 4, year) || text[4] != '-' || !digits(text, 5, 2, month) || text[7] != '-' ||
        !digits(text, 8, 2, day) || text[10] != 'T' || !digits(text, 11, 2, hour) || text[13] != ':' ||
        !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second) || text[19] != '.' ||
        !digits(text, 20, 3, millis))
        fail();
    static const unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 || second > 59)
        fail();
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) fail();
    seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

const Json::Value& Entity::required(const Json::Value& object, const char* key) {
    if (!object.isObject() || !object.isMember(key))
        throw std::runtime_error(std::string("Missing property ") + key + " is not optional!");
    return object[key];
}

std::int64_t Entity::requiredInt(const Json::Value& object, const char* key) {
    const Json::Value& value = required(object, key);
    if (!value.isInt()) throw std::runtime_error(std::string("Missing property ") + key + " is not optional!");
    return value.asInt();
}

std::string Entity::requiredString(const Json::Value& object, const char* key) {
    const Json::Value& value = required(object, key);
    if (!value.isString()) throw std::runtime_error(std::string("Missing property ") + key + " is not optional!");
    return value.asString();
}

}  // namespace WqsGen2
