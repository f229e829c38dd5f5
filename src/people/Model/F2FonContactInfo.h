#pragma once

#include <string>

#include "src/people/Model/F2FonPerson.h"

// A contact listed in a phone-directory record, with the record's note on it.
struct F2FonContactInfo {
    F2FonPerson info;
    std::string note;

    static F2FonContactInfo fromJson(const platform::Value& json);
};
