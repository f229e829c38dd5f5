/*
 * Holds fixed texts for analyst ratings and actions beside the codes used in searches. A text and
 * its code are paired only by having the same constant name in two namespaces, so a change to one
 * side must be carried to the other by hand. These are plain character pointers: compare them as
 * strings, since == compares addresses.
 */
#pragma once

// The analyst ratings and actions a research filter offers, as shown and as the codes a search
// carries.
namespace AnalystRating {
inline constexpr const char* BUY = "Buy";
inline constexpr const char* SELL = "Sell";
inline constexpr const char* HOLD = "Hold";
// The same text as the action's NONE, so the text alone does not tell a rating from an action.
inline constexpr const char* NONE = "None";
inline constexpr const char* OUTPERFORM = "Outperform";
inline constexpr const char* UNDERPERFORM = "Underperform";
inline constexpr const char* MARKETPERFORM = "Marketperform";
inline constexpr const char* OVERWEIGHT = "Overweight";
inline constexpr const char* UNDERWEIGHT = "Underweight";
inline constexpr const char* NEUTRAL = "Neutral";
inline constexpr const char* INDUSTRY_REPORT = "Industry Rpt";
inline constexpr const char* ECONOMIC_REPORT = "Economic Rpt";
inline constexpr const char* MORNING_REPORT = "Morning Rpt";
}  // namespace AnalystRating

namespace AnalystRatingCode {
// Only these three ratings have a code here. Codes can't be derived from the shown text: "Hold"
// pairs with "KMRANAHLD".
inline constexpr const char* BUY = "KMRANABUY";
inline constexpr const char* SELL = "KMRANASELL";
inline constexpr const char* HOLD = "KMRANAHLD";
}  // namespace AnalystRatingCode

namespace AnalystAction {
inline constexpr const char* UPGRADE = "Upgrade";
inline constexpr const char* DOWNGRADE = "Downgrade";
inline constexpr const char* REITERATE = "Reiterate";
inline constexpr const char* INITIATE = "Init Coverage";
inline constexpr const char* DROP = "Drop Coverage";
inline constexpr const char* NONE = "None";
}  // namespace AnalystAction

namespace AnalystActionCode {
// Every action except NONE has a code. The prefixes vary, so they don't mark a code as an action.
inline constexpr const char* UPGRADE = "KMRANAUP";
inline constexpr const char* DOWNGRADE = "KMRANADWN";
inline constexpr const char* REITERATE = "KMRRESTAT";
inline constexpr const char* INITIATE = "KMRINIT";
inline constexpr const char* DROP = "KMRDROP";
}  // namespace AnalystActionCode
