#include "src/uihelpers/xml/XMLReaderNavigation.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

namespace {

// An array index as written in a path: decimal digits only. A component that is no index (a
// key name reaching an array, a negative number) finds nothing rather than element 0.
std::optional<std::size_t> xmlNavIndex(std::string_view component) {
    std::size_t index = 0;
    const auto* end = component.data() + component.size();
    const auto [ptr, ec] = std::from_chars(component.data(), end, index);
    if (component.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return index;
}

}  // namespace

platform::Value XMLReaderNavigation::retrieveForPath(const platform::Value& dictionary, std::string_view path) {
    if (!dictionary.isDictionary()) return {};
    const platform::Value* current = &dictionary;
    bool first = true;
    while (true) {
        const auto dot = path.find('.');
        const std::string_view component = path.substr(0, dot);
        if (const auto* array = current->arrayPtr(); array && !first) {
            if (component == "last") {
                if (array->empty()) return {};
                current = &array->back();
            } else {
                const auto index = xmlNavIndex(component);
                if (!index || *index >= array->size()) return {};
                current = &(*array)[*index];
            }
        } else if (current->isDictionary()) {
            current = current->find(component);
            if (!current) return {};
        } else {
            return {};
        }
        first = false;
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
    return *current;
}
