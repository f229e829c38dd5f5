/*
 * Builds shared section descriptions and compares them by value, with a hash over the same three
 * fields, so equal descriptions hash alike.
 */
#include "src/datagrid/market/F2MarketDataSection.h"

#include <functional>

std::shared_ptr<F2MarketDataSection> F2MarketDataSection::create(std::optional<std::string> title,
                                                                 std::optional<std::string> link, bool visible) {
    return std::make_shared<F2MarketDataSection>(std::move(title), std::move(link), visible);
}

bool F2MarketDataSection::isEqual(const F2MarketDataSection& other) const {
    return title_ == other.title_ && link_ == other.link_ && visible_ == other.visible_;
}

std::size_t F2MarketDataSection::hash() const {
    const auto textHash = [](const std::optional<std::string>& text) {
        return text ? std::hash<std::string>{}(*text) : std::size_t{0};
    };
    // XOR ignores order and cancels equal parts: a title and link with the same text leave just
    // the visibility bit.
    return static_cast<std::size_t>(visible_) ^ textHash(title_) ^ textHash(link_);
}
