/*
 * Checks how a message list's filter turns into the data stored for a home screen widget, and how
 * the widget gets folder, person and words back from it. The first test sends filters through
 * widgetDataWithMainUser, compares the stored properties as text and then sets up a fresh filter
 * from the same data. The second takes subtitles straight from the filter, with no widget data in
 * between. The last covers the splitting and matching of command tokens and shares no helper with
 * the other two.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/mail/app/F2MessageCommandTokens.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageSearch.h"

namespace {

constexpr std::int32_t kMain = 4242;
// An owner other than the main user: a list of this one is stored under the manager smsg instead
// of default and counts as shared.
constexpr std::int32_t kDesk = 2001;

F2MessageFolder::Ptr folder(const std::string& id, std::int32_t owner = kMain, const std::string& name = "") {
    const auto path = F2MessageFolderIdPath::folderIdPathForFolderId(id, owner);
    // A folder already known under this id and owner is returned as it stands, and name is then
    // ignored. The two tests use T100 with different owners, so the nameless one of kDesk does not
    // stand in for Clients of kMain.
    if (auto known = F2MessageFolder::folderWithIdPath(path)) return known;
    Json::Value json(Json::objectValue);
    json["name"] = name;
    return F2MessageFolder::tagWithIdPath(path, json);
}

F2TarvoMsgPersonage widgetPerson(const std::string& name, const std::string& email, std::int64_t uuid) {
    Json::Value json(Json::objectValue);
    // Members without a value are left out altogether, so the record has no such key.
    if (!name.empty()) json["displayName"] = name;
    if (!email.empty()) json["email"] = email;
    if (uuid) json["uuid"] = Json::Int64(uuid);
    return F2TarvoMsgPersonage(json);
}

// A named person whose record carries an empty address and an id of 0, as a server may send it.
F2TarvoMsgPersonage bareNamedPerson(const std::string& name) {
    Json::Value json(Json::objectValue);
    json["displayName"] = name;
    json["email"] = "";
    json["uuid"] = 0;
    return F2TarvoMsgPersonage(json);
}

std::string text(const F2WidgetData& data, const char* key) {
    // Null covers both data without properties and a missing key, and gives "-". A value that is
    // not a string is read as an integer, so a stored filter of 3 compares as "3".
    const auto* value = data.properties() ? data.properties()->find(key) : nullptr;
    if (!value) return "-";
    return value->isString() ? value->stringValue() : std::to_string(value->intValue());
}

// What a list's filter becomes as widget data, and what the widget reads back of it.
TEST(MessageWidgetsTest, FiltersBecomeWidgetDataAndReadBack) {
    struct Case {
        std::string label;
        std::int32_t owner;
        std::string folderId;
        std::optional<F2TarvoMsgPersonage> person;
        int listFilter;
        std::string keywords;
        // manager, folderId, filter, direction, name, email, uuid, searchTerm; the folder read back
        std::vector<std::string> stored;
        std::string readBack;
    };
    // The stored folder does not settle the read-back by itself: "<INBOX>" comes back as 00000001
    // for a plain list but as INBOX when a person is stored with it. INBOX gives the direction
    // fromPerson and OUTBOX toPerson; the drafts give none, and the person is dropped there. An
    // empty address or an id of 0 is left out like a missing one, while the direction stays even
    // for a person with no name.
    const std::vector<Case> cases = {
        {"inbox folder", kMain, "00000001", std::nullopt, 3, "", {"default", "<INBOX>", "3", "-", "-", "-", "-", "-"}, "00000001"},
        {"all incoming", kMain, "INBOX", std::nullopt, 0, "", {"default", "<INBOX>", "0", "-", "-", "-", "-", "-"}, "00000001"},
        {"from a person", kMain, "INBOX", widgetPerson("Ann Anders", "ann@example.test", 1001), 0, "",
         {"default", "<INBOX>", "0", "fromPerson", "Ann Anders", "ann@example.test", "1001", "-"}, "INBOX"},
        {"from a named person with no address or id", kMain, "INBOX", bareNamedPerson("Ann Anders"), 0, "",
         {"default", "<INBOX>", "0", "fromPerson", "Ann Anders", "-", "-", "-"}, "INBOX"},
        {"to a person without a name", kMain, "OUTBOX", widgetPerson("", "", 0), 1, "",
         {"default", "<OUTBOX>", "1", "toPerson", "-", "-", "-", "-"}, "OUTBOX"},
        {"a person in the drafts", kMain, "LOCAL_DRAFT", widgetPerson("Ann", "", 0), 0, "", {"default", "<DRAFT>", "0", "-", "-", "-", "-", "-"},
         "LOCAL_DRAFT"},
        {"the desk's folder", kDesk, "T100", std::nullopt, 4, "rates", {"smsg", "T100", "4", "-", "-", "-", "-", "rates"}, "T100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        F2MessageFilter filter;
        filter.setOwner(c.owner);
        filter.setFolder(folder(c.folderId, c.owner));
        filter.setPersonage(c.person);
        filter.setMessageListFilter(c.listFilter);
        if (!c.keywords.empty()) filter.setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(c.keywords));
        const auto data = F2MessageWidgets::widgetDataWithMainUser(filter, kMain);
        // Fatal on failure, because data is dereferenced from here on.
        ASSERT_TRUE(data);
        EXPECT_EQ(data->app(), std::optional<std::string>("MSG"));
        EXPECT_EQ(data->key(), std::optional<std::string>("MessageList"));
        EXPECT_EQ(data->version(), 1);
        std::vector<std::string> stored;
        // The order of the keys must match that of Case::stored, since the two are compared as
        // vectors.
        for (const char* key : {"messageManager", "folderId", "filter", "personFilterDirection", "personName", "personEmail", "personUUID",
                                "searchTerm"})
            stored.push_back(text(*data, key));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(F2MessageWidgets::messageFolderId(*data), c.readBack);
        EXPECT_EQ(F2MessageWidgets::isSharedMessage(*data), c.owner != kMain);

        // The widget's own filter: list filter, person and words as stored.
        F2MessageFilter back;
        F2MessageWidgets::setupWithWidgetData(back, *data);
        EXPECT_EQ(back.messageListFilter(), c.listFilter);
        EXPECT_EQ(back.keywords(), c.keywords);
        // Index 4 is personName. Cases that stored no name are passed over, as there is nothing to
        // compare the restored person's name with.
        if (stored[4] != "-") {
            ASSERT_TRUE(back.personage());
            EXPECT_EQ(back.personage()->displayName(), std::optional<std::string>(stored[4]));
        }
    }
    // A list over several folders has no widget.
    F2MessageFilter several;
    several.setOwner(kMain);
    several.setFolders(std::vector<F2MessageFolder::Ptr>{folder("INBOX"), folder("OUTBOX")});
    EXPECT_FALSE(F2MessageWidgets::widgetDataWithMainUser(several, kMain));
    // The inbox's widget data, as the home screen and the migration ask for it.
    const auto inbox = F2MessageWidgets::widgetDataForInbox();
    EXPECT_EQ(text(*inbox, "folderId"), "<INBOX>");
    EXPECT_EQ(F2MessageWidgets::messageFolderId(*inbox), "00000001");
}

TEST(MessageWidgetsTest, SubtitlesNameTheListFilterTheFolderThePersonAndTheWords) {
    struct Case {
        int listFilter;
        std::string folderId;
        std::optional<F2TarvoMsgPersonage> person;
        std::string keywords, subtitle;
    };
    const auto ann = widgetPerson("Ann Anders", "", 0);
    // The list filter's word comes first and the direction follows in lower case ("Starred from").
    // Filter 0 adds no word, so the direction opens the line as "From" or "To". With a person, the
    // folder itself goes unnamed.
    const std::vector<Case> cases = {
        {3, "00000001", std::nullopt, "", "Unread Inbox"},
        {0, "INBOX", ann, "", "From Ann Anders"},
        {1, "INBOX", ann, "", "Starred from Ann Anders"},
        {0, "OUTBOX", ann, "", "To Ann Anders"},
        {4, "OUTBOX", ann, "", "Has attachment to Ann Anders"},
        {0, "T100", std::nullopt, "rates", "Clients searching for \"rates\""},
    };
    for (const auto& c : cases) {
        F2MessageFilter filter;
        filter.setOwner(kMain);
        // Clients is passed as the name in all cases, yet 00000001 must still read Inbox; the name
        // shows for T100 alone.
        filter.setFolder(folder(c.folderId, kMain, "Clients"));
        filter.setPersonage(c.person);
        filter.setMessageListFilter(c.listFilter);
        if (!c.keywords.empty()) filter.setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(c.keywords));
        EXPECT_EQ(F2MessageWidgets::widgetSubtitle(filter), c.subtitle);
    }
}

TEST(MessageCommandTokensTest, TokensTailsAndSpecialTokens) {
    namespace T = F2MessageCommandTokens;
    // Runs of spaces and tabs count as one separator, and blanks at either end make no empty
    // tokens: this text yields four, with their case kept.
    const auto tokens = T::tokens("  MSG1   from\tAnn  Anders ");
    EXPECT_EQ(tokens, (std::vector<std::string>{"MSG1", "from", "Ann", "Anders"}));
    // Joining from index 2 skips MSG1 and from, and puts one space between the rest, so the double
    // space of the input is gone.
    EXPECT_EQ(T::join(tokens, 2), "Ann Anders");
    // A start past the last token gives an empty string and not an error.
    EXPECT_EQ(T::join(tokens, 9), "");
    EXPECT_TRUE(T::equalsIgnoringCase("From", "FROM"));
    // Unlike equalsIgnoringCase, hasToken minds case: the list holds from, not FROM.
    EXPECT_FALSE(T::hasToken(tokens, "FROM"));
    // With several TAG: tokens the first one wins, and the value is what follows the prefix.
    EXPECT_EQ(T::valueForSpecialToken("TAG:", {"MSG", "TAG:T1", "TAG:T2"}), std::optional<std::string>("T1"));
    EXPECT_EQ(T::valueForSpecialToken("TAG:", {"MSG"}), std::nullopt);
    // The command and the blank after it are cut off. A keyword that does not start with the
    // command gives no name rather than its whole text.
    EXPECT_EQ(T::nameFromAutoCompleteKeyword("MSG1 FROM Ann Anders", "MSG1 FROM"), std::optional<std::string>("Ann Anders"));
    EXPECT_EQ(T::nameFromAutoCompleteKeyword("Ann Anders", "MSG1 FROM"), std::nullopt);
}

}  // namespace
