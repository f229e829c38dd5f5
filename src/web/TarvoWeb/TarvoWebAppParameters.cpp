/*
 * Reads the text parameters that a web package passes to its host and turns them into pages,
 * screens, pop counts, navigation stacks and icon numbers. Input that can't be read gives an empty
 * optional, 0, an empty list or -1, depending on the function, and isn't reported otherwise. The
 * helpers above the namespace do the shared JSON, number and name matching, and the two icon
 * tables are the single source of names and numbers.
 */
#include "src/web/TarvoWeb/TarvoWebAppParameters.h"

#include <cctype>
#include <cstdlib>
#include <cerrno>

#include <json/json.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"

namespace {

// Absent text, invalid JSON and JSON that isn't an object all give the same empty result, so
// callers need one test.
std::optional<Json::Value> parametersObject(const std::optional<std::string>& parameter) {
    if (!parameter) return std::nullopt;
    auto json = platform::JsonSerialization::tryParseJsonCpp(*parameter);
    if (!json || !json->isObject()) return std::nullopt;
    return json;
}

std::optional<std::string> parametersString(const Json::Value& object, const char* key) {
    // Reading a missing key of a const object gives a null value, which fails the string test just
    // like a member of the wrong type.
    const Json::Value& member = object[key];
    if (!member.isString()) return std::nullopt;
    return member.asString();
}

bool parametersEqualIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    // Both texts must end together, so "Zq" doesn't match "ZqNewChat".
    return i == a.size() && !b[i];
}

// Leading blanks, an optional sign, then digits; none when no digit follows.
std::optional<std::int64_t> parametersScanInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t digits = i;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    // strtoll returns 0 for text without digits, so this test is what separates "abc" or "-" from
    // a real "0". Text after the digits is ignored: " -5px" gives -5.
    if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits]))) return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(text.c_str() + i, nullptr, 10);
    return static_cast<std::int64_t>(value);  // strtoll saturates on overflow
}

// The position is the icon's number, from AddUser at 0 to Trash at 20, so inserting or reordering
// names renumbers the icons after them.
constexpr const char* kToolbarIcons[] = {"AddUser", "AddNote", "Compose", "Contact", "Forward", "History", "ZqNewChat",
                                         "Zq", "ZqSignout", "Message", "More", "Pager", "Plus", "Refresh",
                                         "Reply", "Search", "Settings", "Star", "StarOutline", "Tag", "Trash"};

struct BarButton {
    const char* name;
    std::int64_t item;
};
// The numbers are explicit because they have gaps: Compose stands sixth in the table but is item
// 7.
constexpr BarButton kBarButtons[] = {{"Done", 0},      {"Cancel", 1},   {"Edit", 2},    {"Save", 3},    {"Add", 4},
                                     {"Compose", 7},   {"Reply", 8},    {"Action", 9},  {"Organize", 10}, {"Bookmarks", 11},
                                     {"Search", 12},   {"Refresh", 13}, {"Stop", 14},   {"Camera", 15}, {"Trash", 16},
                                     {"Play", 17},     {"Pause", 18},   {"Rewind", 19}, {"FastForward", 20}};

}  // namespace

namespace TarvoWebAppParameters {

std::optional<PageObject> pageObject(const std::optional<std::string>& parameter) {
    const auto json = parametersObject(parameter);
    if (!json) return std::nullopt;
    auto webpage = parametersString(*json, "webpage");
    if (!webpage) return std::nullopt;
    // A missing data member, or one that isn't a string, leaves the page without data but still
    // valid; only webpage is required.
    return PageObject{std::move(*webpage), parametersString(*json, "data")};
}

std::optional<ScreenObject> screenObject(const std::optional<std::string>& parameter) {
    const auto json = parametersObject(parameter);
    if (!json) return std::nullopt;
    auto name = parametersString(*json, "screenName");
    if (!name) return std::nullopt;
    return ScreenObject{std::move(*name), parametersString(*json, "data")};
}

Pop pop(const std::optional<std::string>& parameter) {
    if (!parameter) return {};
    // A plain number is tried first: "2" gives count 2 and no data. A JSON object starts with a
    // brace, so the scan fails and the object is parsed below.
    if (const auto count = parametersScanInteger(*parameter)) return {*count, std::nullopt};
    const auto json = parametersObject(parameter);
    if (!json) return {};
    Pop result;
    const Json::Value& goBackBy = (*json)["goBackBy"];
    // A whole real such as 2.0 counts as 2, and a whole number beyond the signed 64-bit range
    // gives 0.
    if (goBackBy.isIntegral() && !goBackBy.isBool()) result.count = goBackBy.isInt64() ? goBackBy.asInt64() : 0;
    result.data = parametersString(*json, "data");
    return result;
}

std::int64_t leadingInteger(const std::optional<std::string>& parameter) {
    if (!parameter || parameter->empty()) return 0;
    // Text without a leading number gives 0 too, so callers can't tell it from a real "0".
    return parametersScanInteger(*parameter).value_or(0);
}

std::vector<platform::Value> navigationStack(const std::string& parameter, const std::string& packageName) {
    std::vector<platform::Value> stack;
    const auto json = platform::JsonSerialization::tryParse(parameter);
    if (!json || !json->isArray()) return stack;
    for (const platform::Value& element : json->asArray()) {
        // Elements that aren't dictionaries are dropped and the rest keep their order, so the
        // stack can be shorter than the array.
        if (!element.isDictionary()) continue;
        platform::Value page = element;
        // Replaces any package the parameter named, so pages belong to the package passed in.
        page["package"] = platform::Value(packageName);
        // Only a dictionary is turned into text; data of another kind stays as it came.
        if (page["data"].isDictionary()) page["data"] = platform::Value(TarvoWebPackage::valueToString(page["data"]));
        stack.push_back(std::move(page));
    }
    return stack;
}

// Gives the table position without regard to case, so "trash" is 20; -1 means absent or unknown.
std::int64_t toolbarIconFromName(const std::optional<std::string>& name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < std::size(kToolbarIcons); ++i)
        if (parametersEqualIgnoringCase(*name, kToolbarIcons[i])) return static_cast<std::int64_t>(i);
    return -1;
}

const char* toolbarIconName(std::int64_t icon) {
    // The -1 of an unknown name falls outside the range as well and gives null.
    if (icon < 0 || icon >= static_cast<std::int64_t>(std::size(kToolbarIcons))) return nullptr;
    return kToolbarIcons[icon];
}

// Returns the item number, not the table position. The two icon sets are numbered separately:
// "Compose" is 7 here but 2 as a toolbar icon.
std::int64_t barButtonIconFromName(const std::optional<std::string>& name) {
    if (!name) return -1;
    for (const auto& button : kBarButtons)
        if (parametersEqualIgnoringCase(*name, button.name)) return button.item;
    return -1;
}

}  // namespace TarvoWebAppParameters
