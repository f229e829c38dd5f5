#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/mail/Message/Model/F2MessageFolder.h"

class F2AppWidgets;
class F2MessageFilter;
class F2MessageService;
class F2WidgetData;
class F2WidgetPrototype;

// The message-list widget's stored identity (app "MSG", key "MessageList", version 1): which
// mailbox ("default" or "smsg"), the folder in the older folder-id form, the list filter, an
// optional person with its direction and a search text; and the catalogue of widgets the mail app
// offers for an owner ("Mailboxes", "Categories", "Folders").
namespace F2MessageWidgets {
inline constexpr const char* kWidgetApp = "MSG";
inline constexpr const char* kWidgetKey = "MessageList";
inline constexpr std::int32_t kWidgetVersion = 1;

inline constexpr const char* kMessageManagerKey = "messageManager";
inline constexpr const char* kMessageFolderIDKey = "folderId";
inline constexpr const char* kMessageFilterKey = "filter";
inline constexpr const char* kMessageManagerDefaultValue = "default";
inline constexpr const char* kMessageManagerSMSGValue = "smsg";
inline constexpr const char* kMessagePersonDirectionKey = "personFilterDirection";
inline constexpr const char* kMessageFromPersonValue = "fromPerson";
inline constexpr const char* kMessageToPersonValue = "toPerson";
inline constexpr const char* kMessagePersonNameKey = "personName";
inline constexpr const char* kMessagePersonEmailKey = "personEmail";
inline constexpr const char* kMessagePersonUUIDKey = "personUUID";
inline constexpr const char* kMessageSearchTermKey = "searchTerm";

inline constexpr const char* kKXAMessageAllIncomingID = "AllIncoming";
inline constexpr const char* kKXAMessageInboxID = "<INBOX>";
inline constexpr const char* kKXAMessageOutboxID = "<OUTBOX>";
inline constexpr const char* kKXAMessageDraftID = "<DRAFT>";
inline constexpr const char* kKXAMessageUnsentID = "<UNSENT>";

// None for a filter over more than one folder.
std::shared_ptr<F2WidgetData> widgetDataWithMainUser(const F2MessageFilter& filter, std::int32_t mainUser);
// The list filter, person and search text of the data (owner and folder untouched).
void setupWithWidgetData(F2MessageFilter& filter, const F2WidgetData& data);
// "Unread Inbox", "Starred from Ann Anders", "Inbox searching for \"rates\"".
std::string widgetSubtitle(const F2MessageFilter& filter);
bool isSharedMessage(const F2WidgetData& data);
// The store's folder id the data names ("INBOX" for mail from a person).
std::string messageFolderId(const F2WidgetData& data);
std::shared_ptr<F2WidgetPrototype> messageWidgetPrototype(const std::shared_ptr<F2WidgetData>& data);
// The user's inbox folder.
std::shared_ptr<F2WidgetData> widgetDataForInbox();

void populateAppWidgets(F2MessageService& service, F2AppWidgets& widgets, std::int32_t owner);
std::shared_ptr<F2WidgetPrototype> prototypeForFolder(const F2MessageService& service, const F2MessageFolder::Ptr& folder);
}  // namespace F2MessageWidgets
