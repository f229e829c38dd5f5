#pragma once

#include <string>

#include "platform/foundation/Value.h"

class NSDataStdString {
public:
    NSDataStdString() = delete;
    // Exactly the data's bytes, zero bytes included.
    static std::string stdString(const platform::Data& data) { return {data.begin(), data.end()}; }
};
