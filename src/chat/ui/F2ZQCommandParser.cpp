/*
 * Turns a tokenised chat command into the segue that carries it out. The grammar works out the
 * route from the tokens alone, plus a flag telling whether the command came from a completion row,
 * and the segue factory builds the matching screen change. Nothing is shown here: the caller gets
 * a segue to perform, or null when there is no route.
 */
#include "src/chat/ui/F2ZQCommandParser.h"

#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// True only if the metadata holds a row whose "userDescription" is a non-empty string; a missing
// row, another value type or "" all count as a typed command.
bool fromAutoCompleteRow(const F2Command& command) {
    const auto* row = command.metadata().find(F2ZQCommandParser::kAutoCompleteRowKey);
    const auto* description = row ? row->find("userDescription") : nullptr;
    return description && description->isString() && !description->stringValue().empty();
}

}  // namespace

std::shared_ptr<F2ZQCommandParser> F2ZQCommandParser::initWithSegueFactory(std::shared_ptr<F2ZQSegueFactory> segueFactory,
                                                                           std::shared_ptr<F2ZQSignInTracker> tracker,
                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2ZQCommandParser>(std::move(segueFactory), std::move(tracker), userContext);
}

F2ZQCommandParser::F2ZQCommandParser(std::shared_ptr<F2ZQSegueFactory> segueFactory, std::shared_ptr<F2ZQSignInTracker> tracker,
                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {kMnemonic}), segueFactory_(std::move(segueFactory)), tracker_(std::move(tracker)) {}

bool F2ZQCommandParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

// A null command or a parser built without a factory gives null, the same answer as an unroutable
// command.
std::shared_ptr<F2Segue> F2ZQCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !segueFactory_) return nullptr;
    const auto where = F2ZQCommandGrammar::route(command->tokens(), fromAutoCompleteRow(*command));
    using Kind = F2ZQCommandRoute::Kind;
    switch (where.kind) {
        case Kind::None: return nullptr;
        case Kind::Landing: return segueFactory_->segueForChatLanding();
        case Kind::Launch: return F2ZQSegueFactory::launchSegue();
        case Kind::ContactAlias: return segueFactory_->segueForNewChatRoomWithContactAlias(where.text);
        case Kind::ContactUuid: return segueFactory_->segueForNewChatRoomWithContactUuid(where.uuid);
        // The explicit nullopt selects the overload that skips the contact lookup. ContactUuid
        // above goes through the lookup and ends at the launch segue if the id is unknown.
        case Kind::AutoCompleteUuid: return segueFactory_->segueForNewChatRoomWithContactUuid(where.uuid, std::nullopt);
        case Kind::ExistingRoom: return segueFactory_->segueForExistingChatRoom(where.text, where.type);
        case Kind::OldRoom: return segueFactory_->segueForOldChatRoomWithRoomId(where.text, where.uuid, where.name);
    }
    return nullptr;
}
