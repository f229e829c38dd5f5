/*
 * Translates a message filter into the property dictionary a widget stores and back, and builds
 * the widget prototypes offered for an owner's folders. widgetDataWithMainUser writes the
 * properties; setupWithWidgetData reads back the list filter, person and search text, while
 * isSharedMessage and messageFolderId give the caller the mailbox and folder. populateAppWidgets
 * walks the folder model and passes the folders it picks to prototypeForFolder, which stores a
 * fresh filter the same way. The functions share only the property keys, so the writer and the
 * readers must agree on the form of each value.
 */
#include "src/mail/app/F2MessageWidgets.h"

#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/lists/F2MessageSearch.h"

namespace F2MessageWidgets {

namespace {

// Null stands both for data without properties and for a missing key, so callers need one test.
const platform::Value* property(const F2WidgetData& data, const char* key) {
    return data.properties() ? data.properties()->find(key) : nullptr;
}

// A missing key and a value of another type both read as the empty string, which equals none of
// the mailbox or direction constants.
std::string textProperty(const F2WidgetData& data, const char* key) {
    const auto* value = property(data, key);
    return value && value->isString() ? value->stringValue() : std::string();
}

// Takes a number or its text, because the person's uuid is stored as text and the list filter as a
// number. stoll stops at the first character that is no digit, so "42" and "42x" both give 42;
// text without a number or past 64 bits throws and becomes none.
std::optional<std::int64_t> integerOf(const platform::Value& value) {
    if (value.isString()) {
        try {
            return std::stoll(value.stringValue());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (value.isNumber()) return value.intValue();
    return std::nullopt;
}

}  // namespace

std::shared_ptr<F2WidgetData> widgetDataWithMainUser(const F2MessageFilter& filter, std::int32_t mainUser) {
    // The data has room for one folder id. A filter with no folder passes this test and just gets
    // no folder property.
    if (filter.folders().size() > 1) return nullptr;
    auto properties = platform::Value::dictionary();
    // Every owner but the main user is stored as the shared mailbox; the owner's number itself is
    // not kept.
    properties[kMessageManagerKey] = platform::Value(filter.owner() == mainUser ? kMessageManagerDefaultValue : kMessageManagerSMSGValue);
    const auto folder = filter.folder();
    if (folder) {
        if (auto id = F2MessageConverter::kxaFolderIdFromF2MessageFolder(*folder)) {
            // All incoming mail is stored under the inbox id. For mail from a person,
            // messageFolderId gets back to all incoming through the direction property.
            properties[kMessageFolderIDKey] = platform::Value(*id == kKXAMessageAllIncomingID ? std::string(kKXAMessageInboxID) : *id);
        }
    }
    properties[kMessageFilterKey] = platform::Value(static_cast<std::int64_t>(filter.messageListFilter()));
    const auto& person = filter.personage();
    const std::string mailbox = folder ? folder->mailboxId() : std::string();
    // Only these two mailboxes give a person a direction; in another folder, or with none, the
    // person is left out of the data.
    const char* direction = mailbox == kF2TarvoMsgFolderIdAllIncoming ? kMessageFromPersonValue
                            : mailbox == kF2TarvoMsgFolderIdOutbox    ? kMessageToPersonValue
                                                                      : nullptr;
    if (person && direction) {
        if (const auto name = person->displayName(); name && !name->empty()) {
            properties[kMessagePersonDirectionKey] = platform::Value(direction);
            properties[kMessagePersonNameKey] = platform::Value(*name);
            if (const auto email = person->email(); email && !email->empty()) properties[kMessagePersonEmailKey] = platform::Value(*email);
            // Stored as decimal text, which integerOf turns back into a number.
            if (person->uuid() > 0) properties[kMessagePersonUUIDKey] = platform::Value(std::to_string(person->uuid()));
        } else {
            // Without a name the e-mail and uuid are dropped too, but the direction alone still
            // marks a person: setupWithWidgetData tests this key, not the name.
            properties[kMessagePersonDirectionKey] = platform::Value(direction);
        }
    }
    if (const auto& phrase = filter.searchPhrase(); phrase && !phrase->keywords().empty())
        properties[kMessageSearchTermKey] = platform::Value(phrase->keywords());
    return F2WidgetData::dataWithApp(std::string(kWidgetApp), std::string(kWidgetKey), kWidgetVersion, properties);
}

void setupWithWidgetData(F2MessageFilter& filter, const F2WidgetData& data) {
    if (const auto* value = property(data, kMessageFilterKey)) {
        // A missing or unreadable value leaves the filter's present setting in place.
        if (const auto number = integerOf(*value)) filter.setMessageListFilter(static_cast<int>(*number));
    }
    if (property(data, kMessagePersonDirectionKey)) {
        // The person is rebuilt from JSON, and properties that are absent or of the wrong type are
        // left out of the object rather than set empty.
        Json::Value json(Json::objectValue);
        if (const auto* name = property(data, kMessagePersonNameKey); name && name->isString()) json["emailDisplayName"] = name->stringValue();
        if (const auto* email = property(data, kMessagePersonEmailKey); email && email->isString()) json["email"] = email->stringValue();
        if (const auto* uuid = property(data, kMessagePersonUUIDKey)) {
            if (const auto number = integerOf(*uuid)) json["uuid"] = Json::Int64(*number);
        }
        filter.setPersonage(F2TarvoMsgPersonage(json));
    }
    if (const auto* term = property(data, kMessageSearchTermKey); term && term->isString())
        filter.setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(term->stringValue()));
}

// Puts together the list filter word with its trailing blank, then the person or else the folder
// name, then the search text. List filter 3 with Ann in all incoming mail gives "Unread " + "from
// Ann".
std::string widgetSubtitle(const F2MessageFilter& filter) {
    std::string listFilter;
    switch (filter.messageListFilter()) {
        case 1: listFilter = "Starred "; break;
        case 2: listFilter = "Read "; break;
        case 3: listFilter = "Unread "; break;
        case 4: listFilter = "Has attachment "; break;
        default: break;
    }
    const auto folder = filter.folder();
    std::string person;
    const auto& personage = filter.personage();
    if (personage && folder) {
        const std::string name = personage->displayName().value_or(std::string());
        // The preposition is capitalised only when it opens the subtitle, that is, when no filter
        // word stands before it.
        if (folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming) person = (listFilter.empty() ? "From " : "from ") + name;
        if (folder->mailboxId() == kF2TarvoMsgFolderIdOutbox) person = (listFilter.empty() ? "To " : "to ") + name;
    }
    std::string subtitle = listFilter;
    // A person in any other folder leaves this text empty, so the folder name is shown instead.
    if (person.empty() && folder) subtitle += folder->name();
    subtitle += person;
    if (const auto& phrase = filter.searchPhrase(); phrase && !phrase->keywords().empty())
        subtitle += " searching for \"" + phrase->keywords() + "\"";
    return subtitle;
}

bool isSharedMessage(const F2WidgetData& data) { return textProperty(data, kMessageManagerKey) == kMessageManagerSMSGValue; }

std::string messageFolderId(const F2WidgetData& data) {
    // Must come before the folder id is read: such mail is stored under the inbox id, and only the
    // direction tells it from a plain inbox widget.
    if (textProperty(data, kMessagePersonDirectionKey) == kMessageFromPersonValue) return kF2TarvoMsgFolderIdAllIncoming;
    return F2MessageConverter::tarvoMsgFolderIdFromKxaFolderId(textProperty(data, kMessageFolderIDKey));
}

std::shared_ptr<F2WidgetPrototype> messageWidgetPrototype(const std::shared_ptr<F2WidgetData>& data) {
    // Null data counts as not shared and is still passed on to the prototype.
    const bool shared = data && isSharedMessage(*data);
    return F2WidgetPrototype::prototypeWithData(data, KXCustomLocalizedStringWithTable(shared ? "Shared Message" : "Message"), std::nullopt);
}

// Uses the same keys as widgetDataWithMainUser, with list filter 0 and no person or search text,
// so the same readers work on it.
std::shared_ptr<F2WidgetData> widgetDataForInbox() {
    auto properties = platform::Value::dictionary();
    properties[kMessageManagerKey] = platform::Value(kMessageManagerDefaultValue);
    properties[kMessageFolderIDKey] = platform::Value(kKXAMessageInboxID);
    properties[kMessageFilterKey] = platform::Value(static_cast<std::int64_t>(0));
    return F2WidgetData::dataWithApp(std::string(kWidgetApp), std::string(kWidgetKey), kWidgetVersion, properties);
}

std::shared_ptr<F2WidgetPrototype> prototypeForFolder(const F2MessageService& service, const F2MessageFolder::Ptr& folder) {
    if (!folder) return nullptr;
    F2MessageFilter filter;
    // The owner decides between the "default" and "smsg" mailbox values when
    // widgetDataWithMainUser compares it with the main user.
    filter.setOwner(folder->idPath().owner);
    filter.setFolder(folder);
    return F2WidgetPrototype::prototypeWithData(widgetDataWithMainUser(filter, service.mainUser()), folder->name(), std::string());
}

void populateAppWidgets(F2MessageService& service, F2AppWidgets& widgets, std::int32_t owner) {
    // A null list or one of another type ends in a null model; the three groups are then still
    // added, but empty.
    const auto list = std::dynamic_pointer_cast<F2MessageAccountFolderList>(service.folderListForOwner(owner));
    const auto model = list ? list->model() : nullptr;
    std::vector<std::shared_ptr<F2WidgetPrototype>> mailboxes, categories, folders;
    if (model) {
        for (const auto& folder : model->allMailboxes()) {
            if (folder->folderId() == kF2TarvoMsgFolderIdInboxTag || folder->folderId() == kF2TarvoMsgFolderIdOutbox)
                mailboxes.push_back(prototypeForFolder(service, folder));
        }
        for (const auto& folder : model->allCategories()) {
            // The inbox is offered under Mailboxes, so it is skipped here and among the tags
            // below.
            if (folder->folderId() != kF2TarvoMsgFolderIdInboxTag) categories.push_back(prototypeForFolder(service, folder));
        }
        for (std::size_t i = 0; i < model->tagCount(); ++i) {
            const auto folder = model->tagAtIndex(i);
            if (folder && folder->folderId() != kF2TarvoMsgFolderIdInboxTag) folders.push_back(prototypeForFolder(service, folder));
        }
    }
    widgets.addWidgetPrototypes(std::move(mailboxes), "Mailboxes");
    widgets.addWidgetPrototypes(std::move(categories), "Categories");
    widgets.addWidgetPrototypes(std::move(folders), "Folders");
}

}  // namespace F2MessageWidgets
