#pragma once

#include <cstdint>
#include <string_view>

struct ParseTreeNode;

// Evaluation of rule trees against log lines. A leaf records the line's time when its levels meet
// the line's and its pattern matches the whole line, then holds when enough recorded times lie in
// the window; AND, OR and XOR evaluate both sides; THEN evaluates its right side only while the
// left holds, and clears the right side's history otherwise; `negated` inverts the result.
// A pattern whose match runs over its work limit counts as no match (one line on standard error).
namespace AutoLoggingTree {

// The level mask of a log line: 30 for level 0, 1 << level below 32, else 0.
std::int32_t levelMaskForLevel(int level);
// A line as the rules read it: its text, and whether it holds a line terminator (a character "."
// does not match), worked out once for every rule the line goes through.
struct MatchLine {
    explicit MatchLine(std::string_view line);
    std::string_view text;
    bool hasLineTerminator;
};
bool matchTree(ParseTreeNode& node, std::int32_t interval, std::int32_t levelMask, const MatchLine& line, double now);
bool matchTree(ParseTreeNode& node, std::int32_t interval, std::int32_t levelMask, std::string_view line, double now);
void resetStateOfBranch(ParseTreeNode& node);
int countMatchesForNode(const ParseTreeNode& node, std::int32_t interval, double now);
void storeTime(ParseTreeNode& node, double now);

}  // namespace AutoLoggingTree
