#pragma once

#include <cstdint>
#include <string>

// One profile of the biography directory, with its texts as the directory gives them.
struct F2Person {
    std::uint32_t uuid = 0;
    std::uint64_t profileId = 0;  // the people id
    std::string name;
    std::string jobTitle;
    std::string organization;
    std::string organizationAddress;
    std::string phone;
    std::string email;
    std::uint32_t photoId = 0;  // 0: no photo
    std::string birthday;
};
