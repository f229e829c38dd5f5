#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a "ZQ" command leads, read from its tokens alone (token 0 the mnemonic).
struct F2ZQCommandRoute {
    enum class Kind {
        None,              // not a chat command: no segue
        Landing,           // ZQ
        Launch,            // anything that does not fit the grammar
        ContactAlias,      // ZQ jsmith
        ContactUuid,       // ZQ >1001 typed
        AutoCompleteUuid,  // ZQ >1001 from an autocomplete row with a description
        ExistingRoom,      // ZQ /RM <room> /FLAGS MT|MP
        OldRoom,           // ZQ /RM <room> /FLAGS IT <user id> <name...>
    };
    Kind kind = Kind::None;
    std::string text;  // the alias or the room id
    std::uint32_t uuid = 0;
    int type = 0;  // existing room: 0 transient, 1 persistent
    std::string name;

    bool operator==(const F2ZQCommandRoute&) const = default;
};

// The grammar of the chat's commands, apart from the segues they lead to.
namespace F2ZQCommandGrammar {
inline constexpr const char* kMnemonic = "ZQ";
// `fromAutoComplete`: the command came from an autocomplete row with a description.
F2ZQCommandRoute route(const std::vector<std::string>& tokens, bool fromAutoComplete);
// "MT" 0, "IT" 1, "MP" 2, "IP" 3 (exactly, case-sensitive); anything else -1.
int parseFlags(std::string_view flags);
// The decimal number at `index` on (leading white space skipped, up to the first non-digit);
// 0 without digits or beyond 32 bits.
std::uint32_t resolveUUID(std::string_view text, std::size_t index);
}  // namespace F2ZQCommandGrammar
