#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/people/Model/F2FonPhoneNumber.h"

namespace platform {
class Value;
}

// A person of the phone directory as it appears in another person's record (manager, colleague,
// direct report, contact) or as the record's own subject. Texts the reply left out are empty;
// ids the reply left out, or gave out of range, are 0.
struct F2FonPerson {
    std::int32_t nameid = 0;      // the person's phone-directory id
    std::uint32_t uuid = 0;       // the service's user id; 0: none
    std::uint32_t pictureid = 0;  // 0: no photo known
    std::string name;
    std::string firstName;
    std::string lastName;
    std::string altName;
    std::string altFirstName;
    std::string altLastName;
    std::string deptCode;
    std::string deptCodeDesc;
    std::string deptid;
    std::string deptidDesc;
    std::string locationCode;
    std::string locationDesc;  // "firm|office|..."; without '|' the text is both
    std::string buildingFloorDesk;
    std::string badge;
    std::string outCode;  // its first letter is a key of F2FonInfo::outCodes, or empty
    std::string salesTeam;
    std::string salesTeamDesc;
    std::string email;
    bool hasPager = false;
    std::vector<F2FonPhoneNumber> phoneNumbers;  // reply order

    void setPictureid(std::uint32_t id) { pictureid = id; }

    static F2FonPerson fromJson(const platform::Value& json);
    // The firm and the office of `locationDesc`.
    std::string firm() const;
    std::string office() const;
};
