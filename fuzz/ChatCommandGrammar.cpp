// Fuzz target for the chat's "ZQ" commands: byte 0 says whether the command came from an
// autocomplete row; the rest is the typed text, made into tokens as the command language does.
// Every route must name what its kind needs (a room id for rooms, a user id for user routes) and
// come out the same for the same tokens.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/chat/app/F2ZQCommandGrammar.h"
#include "src/shell/core/Commands/F2Command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 2048) return 0;
    const bool fromAutoComplete = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto command = F2Command::commandWithString(text, {}, {"ZQ"});
    if (!command) return 0;
    using Kind = F2ZQCommandRoute::Kind;
    const auto route = F2ZQCommandGrammar::route(command->tokens(), fromAutoComplete);
    if (!(route == F2ZQCommandGrammar::route(command->tokens(), fromAutoComplete))) std::abort();
    switch (route.kind) {
        case Kind::ContactUuid:
        case Kind::AutoCompleteUuid:
            if (route.uuid == 0 || (route.kind == Kind::AutoCompleteUuid) != fromAutoComplete) std::abort();
            break;
        case Kind::ExistingRoom:
            if (route.text.empty() || route.type < 0 || route.type > 1) std::abort();
            break;
        case Kind::OldRoom:
            if (route.text.empty() || route.uuid == 0 || route.name.empty()) std::abort();
            break;
        case Kind::None:
        case Kind::Landing:
            if (!route.text.empty() || route.uuid != 0) std::abort();
            break;
        default: break;
    }
    for (const auto& token : command->tokens()) {
        const int flags = F2ZQCommandGrammar::parseFlags(token);
        if (flags < -1 || flags > 3 || (flags >= 0 && token.size() != 2)) std::abort();
        (void)F2ZQCommandGrammar::resolveUUID(token, 0);
    }
    return 0;
}
