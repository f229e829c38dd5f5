#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One section of an F2TableDisplayModel: its title, its tag and its row tags in order. Two records
// are equal when both have a tag and the tags are equal.
class F2TableDisplayModelRecord {
public:
    using Tag = std::int32_t;

    std::optional<std::string> name;
    std::optional<Tag> tag;

    void addItem(Tag item) { items_.push_back(item); }
    std::optional<Tag> itemAtIndex(std::size_t index) const {
        return index < items_.size() ? std::optional<Tag>(items_[index]) : std::nullopt;
    }
    const std::vector<Tag>& items() const { return items_; }
    std::size_t count() const { return items_.size(); }
    std::vector<Tag>::const_iterator begin() const { return items_.begin(); }
    std::vector<Tag>::const_iterator end() const { return items_.end(); }

    bool isEqual(const F2TableDisplayModelRecord& other) const { return tag && other.tag && *tag == *other.tag; }
    // " title = <name>, tag = <tag>, itesm = (<items>)" (a leading space).
    std::string description() const;

private:
    std::vector<Tag> items_;
};
