#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/people/Model/F2FonContactList.h"
#include "src/people/Model/F2FonPerson.h"
#include "src/people/Model/F2FonTag.h"

// One phone-directory record: its subject and the people around them. Built from a reply's
// "GetFonInfo" object; parsing never fails (members of the wrong type count as missing).
struct F2FonInfo {
    F2FonPerson target;
    std::optional<F2FonPerson> manager;  // none when the reply names no manager
    std::string msg9greeting;
    std::vector<F2FonPerson> colleagues;
    std::vector<F2FonPerson> directs;
    F2FonContactList contactList;
    std::vector<F2FonTag> tags;
    bool canClickToCall = false;

    static F2FonInfo fromJson(const platform::Value& json);
    // Every parsed record has a subject.
    bool isValid() const { return true; }

    // The out-of-office codes by letter, a fixed table built once.
    static const std::map<std::string, std::string>& outCodes();
    // The text of a code, or none for an unknown one.
    static std::optional<std::string> outCodeText(const std::string& code);
};
