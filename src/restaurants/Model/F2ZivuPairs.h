#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2Pair.h"

// One record of a restaurant-service reply: key to text, the later pair of a key winning.
using F2ZivuRecord = std::map<std::string, std::string, std::less<>>;

namespace F2ZivuPairs {

// The text of a pair's key or value: its string, a number's decimal form, empty for null.
std::string text(const platform::Value& value);
// The whole reply as one record.
F2ZivuRecord singleRecord(const F2Pair::Array& pairs);
// Records split at `startKey` (exact): each start pair opens a record; pairs before the first
// start pair are dropped.
std::vector<F2ZivuRecord> records(const F2Pair::Array& pairs, const std::string& startKey);
// The field's text, or absent.
std::optional<std::string> field(const F2ZivuRecord& record, const std::string& key);
// The leading decimal integer of a text as a C integer reader takes it ("12x" 12, "x" 0),
// saturated to 32 bits.
long long integer(const std::optional<std::string>& text);
// The leading decimal number of a text, read in the C locale (never a decimal comma); 0 when none.
double real(const std::optional<std::string>& text);

}  // namespace F2ZivuPairs
