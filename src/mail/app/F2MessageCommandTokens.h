#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the mail commands read their text: the tokens are the text split at white space with empty
// pieces dropped (token 0 the mnemonic), the tail every token after the mnemonic joined with single
// blanks. Keywords compare without regard to letter case; the special tokens ("TAG:", "UNREAD")
// of older home-screen commands compare exactly.
namespace F2MessageCommandTokens {
std::vector<std::string> tokens(std::string_view text);
// Tokens `first` to the last joined with blanks; empty when `first` is past the end.
std::string join(const std::vector<std::string>& tokens, std::size_t first);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Whether any token equals `text` exactly.
bool hasToken(const std::vector<std::string>& tokens, std::string_view text);
// The rest of the first token that begins with `prefix` (exactly); none without such a token.
std::optional<std::string> valueForSpecialToken(std::string_view prefix, const std::vector<std::string>& tokens);
// The user id of a ">"-prefixed person text whose auto-complete row carries a name: the row's
// keyword after the command prefix and one blank; none when the keyword lacks the prefix.
std::optional<std::string> nameFromAutoCompleteKeyword(const std::string& keyword, const std::string& commandPrefix);
}  // namespace F2MessageCommandTokens
