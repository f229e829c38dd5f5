#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::text {
class Regex;
}

// One leaf of an auto-logging rule: how many matching lines the window must hold, the pattern a
// whole line must match (compiled when the rule is parsed, with a work limit) and the levels.
struct LeafCondition {
    std::int32_t count = 1;
    std::string pattern;
    std::int32_t levelMask = 30;
    std::shared_ptr<const platform::text::Regex> regex;
    // For a pattern ".*<text>.*" whose text has no special character: that text. Such a leaf
    // matches a line without line terminators exactly when the line contains the text, which is
    // found without running the expression.
    std::optional<std::string> containedText;
};

// A node of a rule's tree: a leaf (type 0) or an operator over two operands, with the times of
// the last ten matching lines (a ring; 0 is an empty slot).
struct ParseTreeNode {
    enum Type : std::int32_t { Leaf = 0, And = 1, Or = 2, Xor = 3, Then = 4 };
    static constexpr std::size_t kMatchSlots = 10;

    std::int32_t type = Leaf;
    std::unique_ptr<LeafCondition> leaf;
    std::int32_t negated = 0;
    std::array<double, kMatchSlots> matchTimes{};
    std::int32_t matchCounter = 0;
    std::unique_ptr<ParseTreeNode> left;
    std::unique_ptr<ParseTreeNode> right;
};

// One parsed rule. `name` holds at most kMaxNameBytes bytes (cut at a character boundary).
struct ParseInfo {
    static constexpr std::size_t kMaxNameBytes = 127;

    std::string name;
    std::int32_t onOff = 1;
    std::int32_t interval = 0;
    std::int32_t holdOff = 0;
    std::unique_ptr<ParseTreeNode> tree;
    double lastTriggered = 0;
};

// A node of that type with those operands; a leaf gets a fresh condition (count 1, all levels).
std::unique_ptr<ParseTreeNode> createNode(std::int32_t type, std::unique_ptr<ParseTreeNode> left,
                                          std::unique_ptr<ParseTreeNode> right);
