#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The device's dictionary as the screens see it: whether it can define a term. There are no
// definitions on this platform unless the device's set-up (or a test) adds terms; every question
// is recorded, in order, so that a test can see what was looked up. Main thread only.
class ReferenceLibrary {
public:
    static bool hasDefinition(std::string_view term);
    static void addTerm(std::string term);
    static std::vector<std::string> lookups();
    // No terms, no lookups.
    static void resetForTesting();
};

}  // namespace platform::ui
