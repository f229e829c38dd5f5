#pragma once

#include <string>
#include <vector>

#include "src/people/Model/F2FonContactInfo.h"

// The contacts of a phone-directory record and the general note over them.
struct F2FonContactList {
    std::string generalNote;
    std::vector<F2FonContactInfo> contacts;

    static F2FonContactList fromJson(const platform::Value& json);
};
