/*
 * Decides where a tokenised chat command leads, from the tokens alone and without keeping state.
 * The route is chosen by token count, with parseFlags and resolveUUID reading the flags and user
 * ids. The result starts as None, becomes Launch once a room command is recognised, and is
 * narrowed further only when the remaining tokens fit.
 */
#include "src/chat/app/F2ZQCommandGrammar.h"

#include <cctype>

namespace {

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

namespace F2ZQCommandGrammar {

int parseFlags(std::string_view flags) {
    if (flags.size() != 2) return -1;
    int value = 0;
    if (flags[0] == 'I') value |= 1;
    else if (flags[0] != 'M') return -1;
    if (flags[1] == 'P') value |= 2;
    else if (flags[1] != 'T') return -1;
    return value;
}

std::uint32_t resolveUUID(std::string_view text, std::size_t index) {
    if (index >= text.size()) return 0;
    std::size_t at = index;
    while (at < text.size() && isSpace(text[at])) ++at;
    std::uint64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // The check below runs after each digit, so value is at most 4294967295 here and the
        // product cannot overflow 64 bits.
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        // A user id never exceeds 32 bits: a longer number names nobody.
        if (value > 0xFFFFFFFFull) return 0;
    }
    return static_cast<std::uint32_t>(value);
}

F2ZQCommandRoute route(const std::vector<std::string>& tokens, bool fromAutoComplete) {
    using Kind = F2ZQCommandRoute::Kind;
    F2ZQCommandRoute result;
    if (tokens.empty() || !sameWord(tokens[0], kMnemonic)) return result;
    if (tokens.size() == 1) {
        result.kind = Kind::Landing;
        return result;
    }
    if (tokens.size() == 2) {
        const auto& x = tokens[1];
        if (x.empty() || x[0] != '>') {
            result.kind = Kind::ContactAlias;
            result.text = x;
            return result;
        }
        // Index 1 skips the '>': ">1001" gives 1001, while ">abc" and ">0" give 0 and so lead to
        // Launch.
        result.uuid = resolveUUID(x, 1);
        result.kind = result.uuid == 0 ? Kind::Launch : fromAutoComplete ? Kind::AutoCompleteUuid : Kind::ContactUuid;
        return result;
    }
    // An unknown second word leaves None, whereas any misfit after this point leaves Launch.
    if (!sameWord(tokens[1], "/ROOM") && !sameWord(tokens[1], "/RM")) return result;
    result.kind = Kind::Launch;
    if (tokens.size() < 5 || !sameWord(tokens[3], "/FLAGS")) return result;
    const int flags = parseFlags(tokens[4]);
    if (flags < 0) return result;
    if ((flags & 1) == 0) {
        result.kind = Kind::ExistingRoom;
        result.text = tokens[2];
        result.type = (flags & 2) != 0 ? 1 : 0;
        return result;
    }
    // An old room needs a user id in token 5 and at least one name token after it; IP stays at
    // Launch.
    if (tokens.size() < 7 || (flags & 2) != 0) return result;
    const auto uuid = resolveUUID(tokens[5], 0);
    if (uuid == 0) return result;
    result.kind = Kind::OldRoom;
    result.text = tokens[2];
    result.uuid = uuid;
    for (std::size_t i = 6; i < tokens.size(); ++i) {
        // The name was split into tokens, so it is joined again with single spaces.
        if (i > 6) result.name += ' ';
        result.name += tokens[i];
    }
    return result;
}

}  // namespace F2ZQCommandGrammar
