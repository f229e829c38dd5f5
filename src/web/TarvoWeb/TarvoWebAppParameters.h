#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// How the page services read their parameter texts, and the icon names of the page bars.
namespace TarvoWebAppParameters {

// {"webpage": file, "data": text}: nothing without a "webpage" text (non-texts count as absent).
struct PageObject {
    std::string webpage;
    std::optional<std::string> data;
};
std::optional<PageObject> pageObject(const std::optional<std::string>& parameter);

// {"screenName": name, "data": text}: nothing without a "screenName" text.
struct ScreenObject {
    std::string screenName;
    std::optional<std::string> data;
};
std::optional<ScreenObject> screenObject(const std::optional<std::string>& parameter);

// "pop": none → 0; a text that begins with a signed decimal integer → it; else JSON with
// "goBackBy" (an integer) and "data" (a text).
struct Pop {
    std::int64_t count = 0;
    std::optional<std::string> data;
};
Pop pop(const std::optional<std::string>& parameter);

// The leading signed decimal integer of the text (after blanks), 0 when there is none.
std::int64_t leadingInteger(const std::optional<std::string>& parameter);

// "replaceNavigationStack": the array's objects, each with "package" set to `packageName` and an
// object "data" turned into its compact JSON text. Not an array: empty.
std::vector<platform::Value> navigationStack(const std::string& parameter, const std::string& packageName);

// The toolbar icon number of a name (any case), -1 for none; and the name each number sends.
std::int64_t toolbarIconFromName(const std::optional<std::string>& name);
const char* toolbarIconName(std::int64_t icon);
// The standard bar-button item number of a name (any case), -1 for none.
std::int64_t barButtonIconFromName(const std::optional<std::string>& name);

}  // namespace TarvoWebAppParameters
