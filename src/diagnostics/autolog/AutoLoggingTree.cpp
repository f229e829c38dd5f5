/*
 * Decides whether one rule tree holds for a log line, keeping the match history it needs inside
 * the tree's own nodes. matchTree recurses from the root: a leaf tests the level and the text,
 * records a hit through storeTime and asks countMatchesForNode whether enough hits lie in the
 * window, and the operators combine those answers on the way up. Evaluation therefore changes the
 * tree, and nothing here locks, so callers must keep two threads off the same tree.
 */
#include "src/diagnostics/autolog/AutoLoggingTree.h"

#include <cstdio>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "src/diagnostics/autolog/ParseInfo.h"

// Only a Leaf gets a condition, left at its defaults for the caller to fill in; the new node takes
// ownership of both children.
std::unique_ptr<ParseTreeNode> createNode(std::int32_t type, std::unique_ptr<ParseTreeNode> left, std::unique_ptr<ParseTreeNode> right) {
    auto node = std::make_unique<ParseTreeNode>();
    node->type = type;
    if (type == ParseTreeNode::Leaf) node->leaf = std::make_unique<LeafCondition>();
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

namespace AutoLoggingTree {

// 30 is binary 11110, so a level 0 line meets a leaf that has any of the bits 1 to 4. The range
// check comes before the shift because shifting by a negative amount or by 32 and more is
// undefined.
std::int32_t levelMaskForLevel(int level) {
    if (level == 0) return 30;
    if (level < 0 || level >= 32) return 0;
    return static_cast<std::int32_t>(1u << level);
}

// The counter picks the slot, so in a full ring the newest time replaces the oldest. When the
// counter is cut back, kMatchSlots is added to the remainder: the next slot stays the same and the
// counter cannot become 0, which would read as "nothing recorded".
void storeTime(ParseTreeNode& node, double now) {
    node.matchTimes[static_cast<std::size_t>(node.matchCounter) % ParseTreeNode::kMatchSlots] = now;
    ++node.matchCounter;
    // Only the slot index matters once the ring is full; keep the counter from overflowing.
    if (node.matchCounter >= 1000000) node.matchCounter = node.matchCounter % static_cast<std::int32_t>(ParseTreeNode::kMatchSlots) +
                                                          static_cast<std::int32_t>(ParseTreeNode::kMatchSlots);
}

int countMatchesForNode(const ParseTreeNode& node, std::int32_t interval, double now) {
    if (node.matchCounter == 0) return 0;
    int count = 0;
    for (double t : node.matchTimes) {
        // 0 marks an empty slot. The window includes its far edge: with interval 3 and now 100, a
        // hit at 97 still counts.
        if (t != 0 && t >= now - interval) ++count;
    }
    return count;
}

void resetStateOfBranch(ParseTreeNode& node) {
    // A node that recorded nothing since its last reset is clear already (most lines reset).
    if (node.matchCounter != 0) {
        node.matchTimes.fill(0);
        node.matchCounter = 0;
    }
    // The walk goes on below a clear node, because matchTree records at leaves only and an
    // operator's zero counter says nothing about its children.
    if (node.left) resetStateOfBranch(*node.left);
    if (node.right) resetStateOfBranch(*node.right);
}

namespace {

// Whether the line holds a character that "." does not match (a line terminator).
bool hasLineTerminator(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x0A && c <= 0x0D) return true;
        // The UTF-8 forms of U+0085, U+2028 and U+2029; the length checks keep a sequence cut off
        // at the line's end from being read past it.
        if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0x85) return true;
        if (c == 0xE2 && i + 2 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(line[i + 2]) == 0xA8 || static_cast<unsigned char>(line[i + 2]) == 0xA9))
            return true;
    }
    return false;
}

bool leafMatches(const LeafCondition& leaf, const MatchLine& line) {
    // The substring search can stand in for the pattern only where "." matches every character, so
    // a line with a terminator goes to the regex instead.
    if (leaf.containedText && !line.hasLineTerminator) return line.text.find(*leaf.containedText) != std::string_view::npos;
    if (!leaf.regex) return false;
    try {
        return leaf.regex->matches(line.text);
    } catch (const platform::text::RegexError&) {
        // Straight to standard error: the logging front end would feed this line back to the rules.
        std::fprintf(stderr, "AutoLogging: pattern \"%s\" ran over its work limit; counted as no match\n", leaf.pattern.c_str());
        return false;
    }
}

}  // namespace

MatchLine::MatchLine(std::string_view line) : text(line), hasLineTerminator(AutoLoggingTree::hasLineTerminator(line)) {}

bool matchTree(ParseTreeNode& node, std::int32_t interval, std::int32_t levelMask, std::string_view line, double now) {
    return matchTree(node, interval, levelMask, MatchLine(line), now);
}

bool matchTree(ParseTreeNode& node, std::int32_t interval, std::int32_t levelMask, const MatchLine& line, double now) {
    bool result = false;
    switch (node.type) {
    case ParseTreeNode::Leaf:
        if (node.leaf) {
            // The count is taken even when this line does not match. With count 2 and interval 3,
            // hits at 100 and 101 keep the leaf true on unrelated lines up to 103, and a count of
            // 0 holds on any line.
            if ((levelMask & node.leaf->levelMask) != 0 && leafMatches(*node.leaf, line)) storeTime(node, now);
            result = countMatchesForNode(node, interval, now) >= node.leaf->count;
        }
        break;
    case ParseTreeNode::And:
    case ParseTreeNode::Or:
    case ParseTreeNode::Xor: {
        // Both sides are worked out before they are combined; short-circuiting would skip the
        // right side's storeTime and lose its hit.
        bool left = node.left && matchTree(*node.left, interval, levelMask, line, now);
        bool right = node.right && matchTree(*node.right, interval, levelMask, line, now);
        result = node.type == ParseTreeNode::And ? (left && right) : node.type == ParseTreeNode::Or ? (left || right) : (left != right);
        break;
    }
    case ParseTreeNode::Then:
        // The line that makes the left side hold is also tried on the right side at once, so one
        // line can satisfy both.
        if (node.left && matchTree(*node.left, interval, levelMask, line, now)) {
            result = node.right && matchTree(*node.right, interval, levelMask, line, now);
        } else if (node.right) {
            resetStateOfBranch(*node.right);
        }
        break;
    default:
        break;
    }
    return node.negated ? !result : result;
}

}  // namespace AutoLoggingTree
