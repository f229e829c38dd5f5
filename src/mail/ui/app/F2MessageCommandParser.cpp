/*
 * Turns a typed mail command into the segue that opens its screen. canParseCommand checks the
 * shape of the tokens, and segueForCommand then picks a branch by mnemonic, resolves a person
 * where one is named and hands over to a helper. The list branches end in segueForPersonage, which
 * builds a filter from owner, folder and optional person. A null segue means that the command
 * leads nowhere, for instance because the named person is unknown. Apart from the user context no
 * state is kept between commands.
 */
#include "src/mail/ui/app/F2MessageCommandParser.h"

#include "platform/foundation/Value.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/app/F2MessageCommandTokens.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

namespace T = F2MessageCommandTokens;

// Handed to the base parser. A new mnemonic also needs its branch in canParseCommand and in
// segueForCommand, which both end in a refusal for words they do not know.
const std::vector<std::string> kMnemonics = {"MSG", "MSG1", "MSG2", "SMSG", "SMSG1", "MSG4", "SMSG4", "MSGE", "DRAF", "MSGS"};

bool is(const std::string& token, const char* word) { return T::equalsIgnoringCase(token, word); }

}  // namespace

std::shared_ptr<F2MessageCommandParser> F2MessageCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2MessageCommandParser>(userContext);
}

F2MessageCommandParser::F2MessageCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, kMnemonics) {}

// Looks at the form alone and resolves nobody, so an accepted command can still yield a null
// segue.
bool F2MessageCommandParser::canParseCommand(const F2Command& command) {
    const auto tokens = T::tokens(command.text());
    if (tokens.empty()) return false;
    const auto& m = tokens[0];
    const std::size_t n = tokens.size();
    // Any tail is accepted, since the words after these become a recipient or a search text.
    if (is(m, "MSG") || is(m, "MSGE") || is(m, "MSGS")) return true;
    if (is(m, "MSG1")) {
        // The bare form is settled first, which makes reading tokens[1] below valid.
        if (n == 1) return true;
        if (is(tokens[1], "FROM") || is(tokens[1], "/ID")) return n >= 3;
        return false;
    }
    // A keyword needs at least one word after it: "MSG4 TO 123" has three tokens and passes, "MSG4
    // TO" has two and does not.
    if (is(m, "MSG4") || is(m, "SMSG4")) return n == 1 || (is(tokens[1], "TO") && n >= 3);
    if (is(m, "SMSG1")) return n == 1 || (is(tokens[1], "FROM") && n >= 3);
    if (is(m, "MSG2") || is(m, "DRAF") || is(m, "SMSG")) return n == 1;
    return false;
}

std::shared_ptr<F2Segue> F2MessageCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command) return nullptr;
    const auto tokens = T::tokens(command->text());
    if (tokens.empty()) return nullptr;
    const auto context = userContext();
    if (!context) return nullptr;
    const auto& m = tokens[0];
    const std::size_t n = tokens.size();
    const auto& main = context->messageManager();
    // The person after a keyword (token 1), or none; `found` false when a name was given but
    // names nobody.
    const auto personAfterKeyword = [&](const char* keyword, bool& found) -> std::shared_ptr<KXAMessagePerson> {
        // Two null results must be told apart. "MSG1" alone leaves `found` true and opens the
        // plain list, while "MSG1 FROM" with an unknown name sets it to false and the caller gives
        // up rather than show everybody's mail.
        found = true;
        if (n < 2 || !is(tokens[1], keyword)) return nullptr;
        auto person = personFromString(T::join(tokens, 2), m + " " + tokens[1], command->metadata());
        found = person != nullptr;
        return person;
    };

    if (is(m, "MSGE")) return composeSegueForCommand(*command);
    if (is(m, "MSG")) return msgSequeForCommand(*command);
    if (is(m, "DRAF")) return segueForPersonage(std::nullopt, kF2TarvoMsgFolderIdDraft, context->uuid());
    if (is(m, "MSG1")) {
        // Tested before the person, because personAfterKeyword would take "/ID" for a missing
        // keyword and the command would open the inbox.
        if (n >= 2 && is(tokens[1], "/ID")) return n == 3 ? drillIn(tokens[2]) : nullptr;
        bool found = true;
        auto person = personAfterKeyword("FROM", found);
        if (!found) return nullptr;
        return messageFromSegue(person, main);
    }
    if (is(m, "MSG2")) {
        // The address book segue comes from a slot that may be empty, in which case there is no
        // segue.
        const auto& make = F2MessageSegue::slots().addressBookSegue;
        return make ? make() : nullptr;
    }
    if (is(m, "MSG4")) {
        bool found = true;
        auto person = personAfterKeyword("TO", found);
        if (!found) return nullptr;
        return messageToSegue(person, main);
    }
    if (is(m, "SMSG") || is(m, "SMSG1")) {
        // Without a usable shared mailbox the command shows all incoming mail of the user's own
        // mailbox, and no name is resolved.
        if (!hasSharedMessage()) return segueForPersonage(std::nullopt, kF2TarvoMsgFolderIdAllIncoming, context->uuid());
        bool found = true;
        auto person = personAfterKeyword("FROM", found);
        if (!found) return nullptr;
        // The shared mailbox's manager is passed instead of the user's own, which makes its user
        // the owner in the filter.
        return messageFromSegue(person, context->primarySmsgManager());
    }
    if (is(m, "SMSG4")) {
        // The same fallback as for incoming shared mail, with the user's own outbox.
        if (!hasSharedMessage()) return segueForPersonage(std::nullopt, kF2TarvoMsgFolderIdOutbox, context->uuid());
        bool found = true;
        auto person = personAfterKeyword("TO", found);
        if (!found) return nullptr;
        return messageToSegue(person, context->primarySmsgManager());
    }
    // "MSGS" alone opens the search with an empty text.
    if (is(m, "MSGS")) return F2MessageSegue::search(n < 2 ? std::string() : T::join(tokens, 1));
    return nullptr;
}

// An unknown recipient is no failure here: the typed text goes on as a search string, so the user
// can still choose somebody on the compose screen. With no tail at all, compose opens without a
// recipient.
std::shared_ptr<F2Segue> F2MessageCommandParser::composeSegueForCommand(const F2Command& command) const {
    const auto context = userContext();
    if (!context) return nullptr;
    const auto tokens = T::tokens(command.text());
    const auto& main = context->messageManager();
    if (tokens.size() < 2) return F2MessageSegue::composeWithRecipient(nullptr, std::nullopt, std::nullopt, nullptr, main);
    const std::string tail = T::join(tokens, 1);
    if (auto person = personFromString(tail, tokens[0], command.metadata()))
        return F2MessageSegue::composeWithRecipient(person, std::nullopt, std::nullopt, nullptr, main);
    return F2MessageSegue::composeWithRecipientSearchString(tail, std::nullopt, std::nullopt, nullptr, main);
}

// Reads the spaced forms, where the digit is a token of its own, and takes everything else after
// "MSG" as a recipient. "MSG 1 FROM" has three tokens, fails the n > 3 test and so composes to the
// text "1 FROM".
std::shared_ptr<F2Segue> F2MessageCommandParser::msgSequeForCommand(const F2Command& command) const {
    const auto context = userContext();
    if (!context) return nullptr;
    const auto tokens = T::tokens(command.text());
    const std::size_t n = tokens.size();
    if (n == 1) return segueForPersonage(std::nullopt, kF2TarvoMsgFolderIdInboxTag, context->uuid());
    if (n > 3 && tokens[1] == "1" && is(tokens[2], "FROM")) {
        auto person = personFromString(T::join(tokens, 3), tokens[0] + " 1 " + tokens[2], command.metadata());
        // Once the form is recognised, an unknown person ends in null and does not fall through to
        // compose.
        return person ? messageFromSegue(person, context->messageManager()) : nullptr;
    }
    if (n == 4 && tokens[1] == "1" && is(tokens[2], "/ID")) return drillIn(tokens[3]);
    if (n > 3 && tokens[1] == "4" && is(tokens[2], "TO")) {
        auto person = personFromString(T::join(tokens, 3), tokens[0] + " 4 " + tokens[2], command.metadata());
        return person ? messageToSegue(person, context->messageManager()) : nullptr;
    }
    return composeSegueForCommand(command);
}

// The id is passed on unchecked, under the folder of all incoming mail and the user's own uuid.
std::shared_ptr<F2Segue> F2MessageCommandParser::drillIn(const std::string& messageId) const {
    const auto context = userContext();
    if (!context) return nullptr;
    return F2MessageSegue::drillIntoMessageIndexPath(
        F2MessageIndexPath::messageIndexPathForMessageId(messageId, kF2TarvoMsgFolderIdAllIncoming, context->uuid()));
}

// The person also chooses the folder: with one, all incoming mail is filtered by that person;
// without one, the inbox is listed unfiltered. The manager decides whose mailbox it is.
std::shared_ptr<F2Segue> F2MessageCommandParser::messageFromSegue(const std::shared_ptr<KXAMessagePerson>& person,
                                                                  const std::shared_ptr<KXAMessageManager>& manager) const {
    const auto personage = person ? F2MessageConverter::tarvoMsgPersonageFromKXAMessagePerson(*person) : std::nullopt;
    // A missing manager or identity gives owner 0 instead of a null dereference.
    const std::int32_t owner =
        manager && manager->userIdentity() ? static_cast<std::int32_t>(manager->userIdentity()->messageUser().value) : 0;
    return segueForPersonage(personage, person ? kF2TarvoMsgFolderIdAllIncoming : kF2TarvoMsgFolderIdInboxTag, owner);
}

// Unlike messageFromSegue, the folder is the outbox with or without a person; the person just
// narrows the list.
std::shared_ptr<F2Segue> F2MessageCommandParser::messageToSegue(const std::shared_ptr<KXAMessagePerson>& person,
                                                                const std::shared_ptr<KXAMessageManager>& manager) const {
    const auto personage = person ? F2MessageConverter::tarvoMsgPersonageFromKXAMessagePerson(*person) : std::nullopt;
    const std::int32_t owner =
        manager && manager->userIdentity() ? static_cast<std::int32_t>(manager->userIdentity()->messageUser().value) : 0;
    return segueForPersonage(personage, kF2TarvoMsgFolderIdOutbox, owner);
}

// The owner goes into both the filter and the folder's id path. The two must agree, or the filter
// would name one mailbox and the folder another.
std::shared_ptr<F2Segue> F2MessageCommandParser::segueForPersonage(const std::optional<F2TarvoMsgPersonage>& personage,
                                                                   const std::string& folderId, std::int32_t owner) const {
    auto filter = F2MessageFilter::filter();
    filter->setOwner(owner);
    filter->setFolder(F2MessageFolder::folderWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(folderId, owner)));
    filter->setPersonage(personage);
    return F2MessageSegue::listMessagesWithFilter(filter);
}

// Tries the direct reading of the text first and falls back on the picked suggestion.
// commandPrefix is the command up to the name, such as "MSG 1 FROM", and serves to get the name
// out of the suggestion's keyword.
std::shared_ptr<KXAMessagePerson> F2MessageCommandParser::personFromString(const std::string& text, const std::string& commandPrefix,
                                                                           const platform::Value& metadata) const {
    const auto context = userContext();
    if (!context) return nullptr;
    if (auto person = KXAMessagePerson::personWithString(text, context->messageManager(), nullptr)) return person;
    // The fallback is limited to the ">" form, as the id is read from the text itself and the
    // suggestion supplies the name.
    if (!text.starts_with(">")) return nullptr;
    const auto* row = metadata.find("autoCompleteRow");
    const auto* description = row ? row->find("userDescription") : nullptr;
    const auto* keyword = row ? row->find("keyword") : nullptr;
    // The description must be present and not empty, but its text is not used; the person's name
    // comes from the keyword.
    if (!description || !description->isString() || description->stringValue().empty()) return nullptr;
    if (!keyword || !keyword->isString()) return nullptr;
    const auto name = T::nameFromAutoCompleteKeyword(keyword->stringValue(), commandPrefix);
    if (!name) return nullptr;
    long long uuid = 0;
    try {
        // std::stoll throws when no number follows, as for ">" alone, and when the number
        // overflows; both end in null. It stops at the first non-digit, so ">123 X" gives 123.
        uuid = std::stoll(text.substr(1));
    } catch (const std::exception&) {
        return nullptr;
    }
    // Keeps the cast to 32 bits lossless: 4294967295 passes, while 4294967296 would wrap to 0 and
    // is refused, as are 0 and negative numbers.
    if (uuid <= 0 || uuid > 0xFFFFFFFFLL) return nullptr;
    return KXAMessagePerson::personWithUUID(MSG::UUID(static_cast<std::uint32_t>(uuid)), *name);
}

// True when the primary manager exists and is ready and a primary master other than 0 is set. The
// shared commands ask this before they use primarySmsgManager(), and otherwise turn to the user's
// own mailbox.
bool F2MessageCommandParser::hasSharedMessage() const {
    const auto context = userContext();
    if (!context) return false;
    const auto& desk = context->primarySmsgManager();
    const auto& shared = context->smsgManager();
    return desk && desk->ready() && shared && shared->primaryMaster() != 0u;
}
