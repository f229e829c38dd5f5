#pragma once

#include <optional>
#include <string>

// Where an event takes place.
struct F2EVTSEventInformationDetail {
    int cityId = 0;
    std::optional<std::string> cityName;
    int stateId = 0;
    std::optional<std::string> stateName;
    std::optional<std::string> stateCode;
    int countryId = 0;
    std::optional<std::string> countryName;
    std::optional<std::string> countryCode;
    std::optional<std::string> address1, address2, address3, address4;

    // The addresses, city, state and country, each trimmed, empty ones left out, joined by ", ".
    std::string asString() const;
};
