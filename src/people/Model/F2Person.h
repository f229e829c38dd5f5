#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Value;
}
class KXAMessagePerson;

// One profile of the people directory, with its texts as the directory gives them.
struct F2Person {
    std::uint32_t uuid = 0;
    std::uint64_t profileId = 0;  // the people id
    std::string name;
    std::string jobTitle;
    std::string organization;
    std::string organizationAddress;  // up to five lines: three address lines, city line, country
    std::string phone;
    std::string email;
    std::uint32_t photoId = 0;  // 0: no photo
    std::string birthday;

    // A profile object of the directory's reply; user id 1 stands for none.
    static F2Person fromJson(const platform::Value& json);
    static F2Person fromKXAMessagePerson(const KXAMessagePerson& person);
    std::shared_ptr<KXAMessagePerson> makeKXAMessagePerson() const;
    // The non-empty texts in order with `separator` between them.
    static std::string joinStrings(const std::vector<std::string>& texts, const std::string& separator);
};
