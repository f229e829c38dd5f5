#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Names a news page: its id (may be absent) and whether it is a custom page. A value: equal when
// the ids and the flags are equal (two absent ids are equal).
class F2NewsPageParameters {
public:
    F2NewsPageParameters(std::optional<std::string> ticl, bool isCustomPage)
        : ticl(std::move(ticl)), isCustomPage(isCustomPage) {}
    static F2NewsPageParameters parametersWithTicl(std::optional<std::string> ticl, bool isCustomPage) {
        return F2NewsPageParameters(std::move(ticl), isCustomPage);
    }

    bool isEqualToParameters(const F2NewsPageParameters& other) const {
        return ticl == other.ticl && isCustomPage == other.isCustomPage;
    }
    bool operator==(const F2NewsPageParameters& other) const { return isEqualToParameters(other); }
    // 31 x (hash of the id) + the flag, in unsigned 32-bit arithmetic.
    std::uint32_t hash() const;

    std::optional<std::string> ticl;
    bool isCustomPage = false;
};
