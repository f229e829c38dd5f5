#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "src/diagnostics/autolog/ParseInfo.h"

// The auto-logging rule language: "ON:match(regex:\"x\",count:2,level:ERROR|WARN) THEN ...:3m,1h".
// Words are case-insensitive and the longest token wins; operators bind THEN < OR = XOR < AND <
// NOT, each grouping from the left. Every error ends the parse and hands
// "<message> on line <n>, at or near '<token>':\n<line>\n<spaces><carets>\n" (cut to
// kMaxErrorBytes) with the rule name to the error sink. Each call has its own state, so several
// threads may parse at once.
namespace AutoLoggingParser {

inline constexpr std::size_t kMaxRuleBytes = 1998;  // rules this long or longer are refused
inline constexpr std::size_t kMaxPatternBytes = 255;
inline constexpr std::size_t kMaxErrorBytes = 1000;
inline constexpr std::int32_t kMaxCount = 10;
// The work limit of each leaf's pattern (platform::text::Regex::setWorkLimit).
inline constexpr std::int32_t kPatternWorkLimit = 50;

using ErrorSink = std::function<void(const std::string& errorText, const std::string& ruleName)>;

// The rule, or none after the error went to `sink`.
std::unique_ptr<ParseInfo> parseRule(std::string_view ruleText, const std::string& ruleName, const ErrorSink& sink);

// `text` cut to at most `maxBytes` bytes without splitting a UTF-8 character.
std::string truncateUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace AutoLoggingParser
