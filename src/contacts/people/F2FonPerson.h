#pragma once

#include <cstdint>
#include <string>

// A person of the phone directory as it appears in another person's record (manager, colleague,
// direct report, contact) or as the record's own subject.
struct F2FonPerson {
    std::string name;
    std::string badge;
    std::string outCode;  // one letter of F2FonInfo::outCodes, or empty
    std::uint32_t uuid = 0;
    std::uint32_t pictureid = 0;

    void setPictureid(std::uint32_t id) { pictureid = id; }
};
