#pragma once

#include <optional>
#include <string>

// Checks what a person typed into a page's dialog against a named input type ("email", "phone",
// "vfob") or a pattern the page gave, always against the whole text and with case. A page's
// pattern runs under the regular-expression work limit: one that does not compile or runs over
// matches nothing (warned once per pattern).
class F2RegexMatcher {
public:
    enum InputType : unsigned { Any = 0, Email = 1, Phone = 2, VFob = 3 };
    // Steps of roughly a millisecond each.
    static constexpr int kWorkLimit = 200;

    static unsigned inputTypeForString(const std::string& text);
    static bool isInputOfType(const std::string& input, unsigned type);
    static bool isInputMatchRegEx(const std::string& input, const std::optional<std::string>& pattern);
};
