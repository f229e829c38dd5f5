#pragma once

#include <cstdint>

// The application ids of the news services on the gateway.
class F2NewsAppIds {
public:
    // Pages, sections, page groups, categories, company data and headline lists.
    static constexpr std::int32_t tarvoNews() { return 71; }
    // The older JSON story service.
    static constexpr std::int32_t tarvoNsvw() { return 75; }
    // Stories.
    static constexpr std::int32_t mobnview() { return 345; }
};
