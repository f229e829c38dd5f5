#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// Describes one row list of a market view: its title and link (none for the untitled runs of
// rows outside the row groups) and whether it shows as a section. Never changed once made.
class F2MarketDataSection {
public:
    static std::shared_ptr<F2MarketDataSection> create(std::optional<std::string> title,
                                                       std::optional<std::string> link, bool visible);

    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& link() const { return link_; }
    bool isVisible() const { return visible_; }

    // Same title (or both none), same link (or both none), same visibility.
    bool isEqual(const F2MarketDataSection& other) const;
    std::size_t hash() const;

    F2MarketDataSection(std::optional<std::string> title, std::optional<std::string> link, bool visible)
        : title_(std::move(title)), link_(std::move(link)), visible_(visible) {}

private:
    std::optional<std::string> title_;
    std::optional<std::string> link_;
    bool visible_ = false;
};
