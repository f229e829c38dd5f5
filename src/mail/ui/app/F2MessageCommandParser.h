#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/shell/Commands/F2CommandParser.h"

class KXAMessageManager;
class KXAMessagePerson;
namespace platform {
class Value;
}

// The mail mnemonics of the command language: the inbox, mail from or to a person, one message by
// id, the drafts, the address book, a search and compose to a recipient. The mnemonic and the
// keywords "FROM", "TO" and "/ID" match in any letter case; the digits "1" and "4" after "MSG"
// exactly. Main thread only.
class F2MessageCommandParser : public F2CommandParser {
public:
    static std::shared_ptr<F2MessageCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

    // The person a command names: a ">"-prefixed user id, a speed-dial alias, a user id or an
    // address; else, for ">" and an id, the command-line suggestion the user picked.
    std::shared_ptr<KXAMessagePerson> personFromString(const std::string& text, const std::string& commandPrefix,
                                                       const platform::Value& metadata) const;
    bool hasSharedMessage() const;

private:
    std::shared_ptr<F2Segue> composeSegueForCommand(const F2Command& command) const;
    std::shared_ptr<F2Segue> msgSequeForCommand(const F2Command& command) const;
    std::shared_ptr<F2Segue> messageFromSegue(const std::shared_ptr<KXAMessagePerson>& person,
                                              const std::shared_ptr<KXAMessageManager>& manager) const;
    std::shared_ptr<F2Segue> messageToSegue(const std::shared_ptr<KXAMessagePerson>& person,
                                            const std::shared_ptr<KXAMessageManager>& manager) const;
    std::shared_ptr<F2Segue> segueForPersonage(const std::optional<F2TarvoMsgPersonage>& personage,
                                               const std::string& folderId, std::int32_t owner) const;
    std::shared_ptr<F2Segue> drillIn(const std::string& messageId) const;
};
