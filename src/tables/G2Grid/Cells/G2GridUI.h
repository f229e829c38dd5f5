#pragma once

#include <string>
#include <string_view>

// Text formatting of grid headers.
class G2GridUI {
public:
    G2GridUI() = delete;
    // Leading and trailing white space and line breaks removed, upper case.
    static std::string textForHeader(std::string_view text);
    static std::string textForTopGroup(std::string_view text);
};
