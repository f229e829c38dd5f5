#pragma once

#include <string>

// The application that asks the security-list service, as the text every request carries.
class PrambleAppName {
public:
    enum : unsigned { NewsSearch = 0, ResearchHeadlines = 1, PortfolioBenchmarks = 2, Monitors = 3 };
    PrambleAppName() = delete;
    // 0 "NSE", 1 "RSE", 2 "MOBILE-PRT", 3 "5336"; any other code "".
    static std::string stringFromAppName(unsigned appName);
};
