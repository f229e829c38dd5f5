#pragma once

#include <string>

class F2URLConstants {
public:
    F2URLConstants() = delete;

    // The application's own URL scheme: "kxg".
    static std::string urlScheme();
};
