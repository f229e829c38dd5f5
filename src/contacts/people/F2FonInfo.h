#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/contacts/people/F2FonContactInfo.h"
#include "src/contacts/people/F2FonPerson.h"

// One phone-directory record: its subject and the people around them.
struct F2FonInfo {
    F2FonPerson target;
    std::optional<F2FonPerson> manager;
    std::vector<F2FonPerson> colleagues;
    std::vector<F2FonPerson> directs;
    std::vector<F2FonContactInfo> contacts;

    // The out-of-office codes by letter, a fixed table built once.
    static const std::map<std::string, std::string>& outCodes();
    // The text of a code, or none for an unknown one.
    static std::optional<std::string> outCodeText(const std::string& code);
};
