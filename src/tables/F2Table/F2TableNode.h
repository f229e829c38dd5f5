#pragma once

#include <optional>
#include <string>

// What every node of a table model has: a title (the screen title of a table, the header text of
// a section, the label of a row).
class F2TableNode {
public:
    explicit F2TableNode(std::optional<std::string> title = std::nullopt) : title_(std::move(title)) {}
    virtual ~F2TableNode() = default;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

private:
    std::optional<std::string> title_;
};
