#include "src/uihelpers/core/F2JSONWrapper/F2JSONClass.h"

#include <cstdint>
#include <cstring>

namespace {

template <typename Word>
Word wordAt(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether n bytes at a and b are equal. Every getter of a model finds its name here among a dozen
// or so declared names, most of them a few bytes long: two overlapping words from each side cover
// any length from 4 to 16 without a call, and never read outside either range.
bool sameBytes(const char* a, const char* b, std::size_t n) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n >= 8) {
        return wordAt<std::uint64_t>(a) == wordAt<std::uint64_t>(b) &&
               wordAt<std::uint64_t>(a + n - 8) == wordAt<std::uint64_t>(b + n - 8);
    }
    if (n >= 4) {
        return wordAt<std::uint32_t>(a) == wordAt<std::uint32_t>(b) &&
               wordAt<std::uint32_t>(a + n - 4) == wordAt<std::uint32_t>(b + n - 4);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

const F2JSONProperty* F2JSONClass::findProperty(std::string_view name) const {
    for (const F2JSONClass* c = this; c; c = c->superclass) {
        for (const auto& property : c->properties) {
            if (property.name.size() == name.size() && sameBytes(property.name.data(), name.data(), name.size())) {
                return &property;
            }
        }
    }
    return nullptr;
}

const F2JSONClass* F2JSONClass::typeOfProperty(std::string_view name) const {
    const auto* property = findProperty(name);
    if (!property || property->kind != F2JSONProperty::Kind::Wrapper || !property->type) return nullptr;
    return &property->type();
}

char F2JSONClass::memoryManagementSematicsOfProperty(std::string_view name) const {
    const auto* property = findProperty(name);
    return property ? property->semantics : 0;
}

const std::set<std::string>& F2JSONClass::resolved(Names F2JSONClass::*hook) const {
    static const std::set<std::string> none;
    for (const F2JSONClass* c = this; c; c = c->superclass) {
        if (const auto& names = c->*hook) return *names;
    }
    return none;
}
