#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2Command;

// The text of a news search command ("NSE KEYWORDS:OIL (TOPIC:ENERGY OIL) \"CRUDE OIL\"") as the
// query of a search id: criterion name → values. Parenthesised groups and quoted phrases make
// one token each; AND and OR separate terms; "name:value" tokens of the 15 search criteria go
// under their name ("TOPIC:" as "SUBJECT:"), other tokens with a colon are dropped, the rest go
// under "TAIL:".
class F2NewsNSECommandToQueryConverter {
public:
    // Groups nest at most this deep; a deeper "(" ends the reading there.
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxLength = 64 * 1024;

    static platform::Value convert(const F2Command& command);
    static platform::Value convertText(const std::string& text);
    static std::string stringByRemoveNSEPrefixFromString(const std::string& text);
    static std::vector<std::string> tokeniseNSEString(const std::string& text);
    static platform::Value queryDictionaryFromTokens(const std::vector<std::string>& tokens);
    static void addTerm(const std::string& term, const std::string& key, platform::Value& dictionary);
};
