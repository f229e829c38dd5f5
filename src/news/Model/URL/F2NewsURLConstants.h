#pragma once

#include <string>

// The parts of the application's news addresses ("kxg://news/<action>/<parameter>").
class F2NewsURLConstants {
public:
    F2NewsURLConstants() = delete;
    static std::string newsHost() { return "news"; }
    static std::string storiesPath() { return "stories"; }
    static std::string topicsPath() { return "topics"; }
    static std::string sourcesPath() { return "sources"; }
};
