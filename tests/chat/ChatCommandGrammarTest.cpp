// The "ZQ" command grammar, as one table, over the tokens the command language makes of each text.

#include <gtest/gtest.h>

#include "src/chat/app/F2ZQCommandGrammar.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

using Kind = F2ZQCommandRoute::Kind;

// Arguments a row leaves out stand for empty strings and zeros, so R(Kind::Launch) also expects no
// leftover room id, uuid or name.
F2ZQCommandRoute R(Kind kind, std::string text = {}, std::uint32_t uuid = 0, int type = 0, std::string name = {}) {
    return F2ZQCommandRoute{kind, std::move(text), uuid, type, std::move(name)};
}

// A text that yields no command gives a default route instead of a null dereference, and the table
// can still compare it.
F2ZQCommandRoute routeOf(const std::string& text, bool fromAutoComplete = false) {
    const auto command = F2Command::commandWithString(text, {}, {"ZQ"});
    return command ? F2ZQCommandGrammar::route(command->tokens(), fromAutoComplete) : F2ZQCommandRoute{};
}

TEST(ChatCommandGrammarTest, GrammarTable) {
    // The same ">12345" takes a different route when it comes from autocompletion. 4294967295 is
    // the largest id that fits 32 bits. In the room rows the second flag letter sets the type, T
    // giving 0 and P giving 1, and the words after the initiator's id are joined into one name,
    // "ann lee".
    const struct {
        const char* text;
        bool fromAutoComplete;
        F2ZQCommandRoute expected;
    } cases[] = {
        {"ZQ", false, R(Kind::Landing)},
        {"zq", false, R(Kind::Landing)},
        {"ZQ jsmith", false, R(Kind::ContactAlias, "jsmith")},
        {"ZQ >12345", false, R(Kind::ContactUuid, "", 12345)},
        {"ZQ >12345", true, R(Kind::AutoCompleteUuid, "", 12345)},
        {"ZQ >abc", false, R(Kind::Launch)},
        {"ZQ >4294967295", false, R(Kind::ContactUuid, "", 4294967295u)},
        {"ZQ >4294967296", false, R(Kind::Launch)},  // beyond 32 bits names nobody
        {"ZQ /rm PCHAT-1 /flags MP", false, R(Kind::ExistingRoom, "PCHAT-1", 0, 1)},
        {"ZQ /ROOM CHAT-7 /FLAGS MT", false, R(Kind::ExistingRoom, "CHAT-7", 0, 0)},
        {"ZQ /RM PCHAT-1 /FLAGS mp", false, R(Kind::Launch)},  // flag letters are case-sensitive
        {"ZQ /RM CHAT-9 /FLAGS IP 77 Ann", false, R(Kind::Launch)},  // initiators only for transient rooms
        {"ZQ /RM CHAT-9 /FLAGS IT 77", false, R(Kind::Launch)},
        {"ZQ /RM CHAT-9 /FLAGS IT x77 Ann", false, R(Kind::Launch)},
        {"ZQ /RM CHAT-9 /FLAGS IT 77 ann lee", false, R(Kind::OldRoom, "CHAT-9", 77, 0, "ann lee")},
        {"ZQ /RM CHAT-9 /LAGS MT", false, R(Kind::Launch)},
        {"ZQ /ROOM X", false, R(Kind::Launch)},
        {"ZQ FOO BAR", false, R(Kind::None)},
        {"Q IBM", false, R(Kind::None)},
    };
    for (const auto& c : cases) EXPECT_EQ(routeOf(c.text, c.fromAutoComplete), c.expected) << c.text;
}

TEST(ChatCommandGrammarTest, FlagsAndUserIds) {
    const std::pair<const char*, int> flags[] = {{"MT", 0}, {"IT", 1}, {"MP", 2}, {"IP", 3}, {"mt", -1},
                                                 {"M", -1}, {"MTT", -1}, {"XT", -1}, {"MX", -1}, {"", -1}};
    for (const auto& [text, value] : flags) EXPECT_EQ(F2ZQCommandGrammar::parseFlags(text), value) << text;
    // The second argument is where reading starts: from 1 it passes the '>', skips the spaces and
    // stops at the 'a', leaving 42. A start beyond the end, an empty text or an overflowing number
    // gives 0.
    EXPECT_EQ(F2ZQCommandGrammar::resolveUUID(">  42abc", 1), 42u);
    EXPECT_EQ(F2ZQCommandGrammar::resolveUUID("42", 5), 0u);
    EXPECT_EQ(F2ZQCommandGrammar::resolveUUID("", 0), 0u);
    EXPECT_EQ(F2ZQCommandGrammar::resolveUUID("99999999999999999999999", 0), 0u);
}

}  // namespace
