/*
 * Turns a mail command into widget data in two steps: its tokens choose a folder and perhaps a
 * matcher for a new filter, which is then paired with the main user's id. Commands that don't
 * start with a mail token go to the base parser. The same message service supplies the owner for
 * both steps.
 */
#include "src/mail/ui/app/F2MessageWidgetMigrationCommandParser.h"

#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/app/F2MessageCommandTokens.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageMatcher.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace T = F2MessageCommandTokens;

std::shared_ptr<F2WidgetData> F2MessageWidgetMigrationCommandParser::widgetDataForCommand(
    const std::shared_ptr<F2Command>& command, const std::shared_ptr<F2WidgetMigrationContext>& context) {
    if (!command) return nullptr;
    const auto tokens = T::tokens(command->text());
    const auto& service = userContext() ? userContext()->messageService() : nullptr;
    // Without a service there is no main user, so even a mail command goes to the base parser.
    if (!tokens.empty() && service &&
        (T::equalsIgnoringCase(tokens[0], "MSG") || T::equalsIgnoringCase(tokens[0], "MSG1") || T::equalsIgnoringCase(tokens[0], "MSG4"))) {
        return F2MessageWidgets::widgetDataWithMainUser(*filterForCommand(*command), service->mainUser());
    }
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}

std::shared_ptr<F2MessageFilter> F2MessageWidgetMigrationCommandParser::filterForCommand(const F2Command& command) const {
    const auto& service = userContext() ? userContext()->messageService() : nullptr;
    const std::int32_t owner = service ? service->mainUser() : 0;
    const auto tokens = T::tokens(command.text());
    auto filter = F2MessageFilter::filter();
    filter->setOwner(owner);
    // This branch never reads a "TAG:" token, so the outbox is chosen even when one is present.
    if (!tokens.empty() && T::equalsIgnoringCase(tokens[0], "MSG4")) {
        filter->setFolder(F2MessageFolder::mailboxWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(kF2TarvoMsgFolderIdOutbox, owner)));
    } else {
        auto tag = T::valueForSpecialToken("TAG:", tokens).value_or(std::string());
        // A missing tag and an empty one both end here: the tokens MSG and UNREAD give the inbox
        // tag with the unread matcher.
        if (tag.empty()) tag = kF2TarvoMsgFolderIdInboxTag;
        filter->setFolder(F2MessageFolder::tagWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(tag, owner), Json::Value(Json::objectValue)));
    }
    // UNREAD wins when STAR is present too; with neither, no matcher is set.
    if (T::hasToken(tokens, "UNREAD")) {
        filter->setMatcher(F2MessageMatcher::matcherForUnreadMessages());
    } else if (T::hasToken(tokens, "STAR")) {
        filter->setMatcher(F2MessageMatcher::matcherForStarredMessages());
    }
    return filter;
}
