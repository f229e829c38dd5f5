/*
 * Checks how the mail types are built from JSON: persons, headers, attachments, message contents
 * and contacts. Most cases parse a literal, construct the type from it and compare fields, without
 * a gateway or a fixture. Members of the wrong JSON type appear beside well-formed ones, because a
 * record must read them as absent instead of throwing. Headers and contacts carry a lock, so
 * several tests hold a cLockableGuard while they call getters. The remaining cases cover id and
 * time ordering, limits per device model and parsing on several threads at once.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cMessage.h"
#include "src/mail/MSGManager/cMessageContent.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "MailJsonTestSupport.h"

using namespace MSG;

namespace {

using mail_test::parseJson;

}  // namespace

TEST(MailTypesTest, IdsOrderBytewiseAndLimitsFollowTheModel) {
    // Ids compare as text, not as numbers: '1' is a smaller byte than '9', so "10" comes before
    // "9". Where one id is the start of another, the shorter comes first.
    EXPECT_TRUE(MsgID("10") < MsgID("9"));
    EXPECT_TRUE(MsgID("ab") < MsgID("abc"));
    EXPECT_FALSE(MsgID("abc") < MsgID("ab"));
    EXPECT_FALSE(MsgID("x") < MsgID("x"));
    // Compared as signed chars, 0x80 would be -128 and sort before 0x7f, which is 127.
    EXPECT_TRUE(MsgID("\x7f") < MsgID("\x80"));  // unsigned bytes
    // The largest 32-bit value; printed through a signed type it would come out as -1.
    EXPECT_EQ(UUID(4294967295u).toString(), "4294967295");
    // iPad1,1 has the smaller limits of 500 and 100; the other models tried here get 3000 for the
    // inbox or 1000 for the outbox.
    EXPECT_EQ(maxInboxMessagesForModel("iPad1,1"), 500);
    EXPECT_EQ(maxOutboxMessagesForModel("iPad1,1"), 100);
    EXPECT_EQ(maxInboxMessagesForModel("iPad2,1"), 3000);
    EXPECT_EQ(maxOutboxMessagesForModel("iPhone10,4"), 1000);
}

TEST(MailTypesTest, TimeStampOrderIsNewestFirstAndStrict) {
    const auto make = [](const char* json) {
        return std::make_shared<cMessage>(MsgID("m"), parseJson(json), FolderType::INBOX);
    };
    const auto older = make(R"({"timestamp": 100})");
    // Read as a signed 32-bit number this would be -294967296, and the newest message would sort
    // as the oldest.
    const auto newer = make(R"({"timestamp": 4000000000})");  // top bit set: compared unsigned
    const auto same = make(R"({"timestamp": 100})");
    ByTimeStamp order;
    EXPECT_TRUE(order(newer, older));
    EXPECT_FALSE(order(older, newer));
    EXPECT_FALSE(order(older, older));
    // Equal stamps must compare false both ways, as the standard sorts and ordered containers
    // require. It also means that a std::set ordered by this alone would keep just one of two
    // messages with the same stamp.
    EXPECT_FALSE(order(older, same));
    EXPECT_FALSE(order(same, older));
}

TEST(MailRecordsTest, PersonFromRecipientRecord) {
    // The rows pin the choice of name: first and last name count only together, so "Ann" alone
    // gives way to emailDisplayName, and an e-mail address wins over displayAs. With none of these
    // the name stays empty, even if a uuid is known. Type and state come from the flags: CC gives
    // type 2, BCC 3 and BTO 4, while unknown flags and entries that are not strings are skipped. A
    // uuid that is negative or does not fit 32 bits reads as 0.
    const struct {
        const char* json;
        const char* name;
        const char* email;
        int type;
        int state;
        std::uint32_t uuid;
    } cases[] = {
        {R"({"firstName":"Ann","lastName":"Lee","email":"a@x.com"})", "Ann Lee", "a@x.com", 0, 0, 0},
        {R"({"email":"a@x.com","displayAs":"AL"})", "a@x.com", "a@x.com", 0, 0, 0},
        {R"({"displayAs":"AL"})", "AL", "", 0, 0, 0},
        {R"({"firstName":"Ann","emailDisplayName":"Annie"})", "Annie", "", 0, 0, 0},
        {R"({"uuid":7,"flags":["CC","READ"]})", "", "", 2, 1, 7},
        {R"({"flags":["TO","BCC","REPLIED","RETRACTED","ZZ"]})", "", "", 3, 3, 0},
        // Members of another type read as absent instead of throwing.
        {R"({"uuid":"7","firstName":1,"lastName":"x","email":["e"],"displayAs":"D","flags":"TO"})", "D", "", 0, 0, 0},
        {R"({"uuid":-5,"flags":[1,null,"BTO"]})", "", "", 4, 0, 0},
        {R"({"uuid":99999999999})", "", "", 0, 0, 0},
        {R"([1,2])", "", "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const cPersonage p(parseJson(c.json));
        EXPECT_EQ(p.name, c.name) << c.json;
        EXPECT_EQ(p.email, c.email) << c.json;
        EXPECT_EQ(p.type, c.type) << c.json;
        EXPECT_EQ(p.state, c.state) << c.json;
        EXPECT_EQ(p.uuid, c.uuid) << c.json;
        // None of the records carries a firm id, and -1 is the value that says so.
        EXPECT_EQ(p.firmId, -1);
    }
}

TEST(MailRecordsTest, PersonEqualityTriesEachKeyInTurn) {
    const auto person = [](const char* alias, const char* name, const char* email, std::uint32_t uuid) {
        cPersonage p;
        p.alias = alias;
        p.name = name;
        p.email = email;
        p.uuid = uuid;
        return p;
    };
    // One matching key is enough, even when the others differ, and text is compared without regard
    // to case. Empty strings and a uuid of 0 do not count as keys, so two persons without any key
    // are unequal: a default cPersonage does not equal its own copy.
    const struct {
        cPersonage a, b;
        bool equal;
    } cases[] = {
        {person("JS", "", "", 0), person("js", "", "", 0), true},
        {person("JS", "", "j@x.com", 0), person("KS", "", "J@X.COM", 0), true},  // aliases differ, e-mails match
        {person("", "Ann", "", 0), person("", "ann", "", 1), true},
        {person("", "", "", 5), person("", "", "", 5), true},
        {person("", "", "", 0), person("", "", "", 0), false},
        {person("", "", "", 5), person("", "", "", 6), false},
        {person("A", "B", "C", 0), person("X", "Y", "Z", 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.alias << "/" << c.a.name << "/" << c.a.uuid;
}

TEST(MailRecordsTest, HeaderFromEventAndOutboxCount) {
    // The sender's fields carry the prefix "personage"; the bare "alias" must not end up in the
    // sender's alias.
    const Json::Value event = parseJson(R"({"subject":"Hi","timestamp":1700000000,"personageUuid":12,
        "personageFirstName":"Bo","personageLastName":"Ng","personageFirmName":"F","alias":"ignored",
        "flags":["ATTACHMENT","ZQ","READ"],"recipientCount":3})");
    const cOutboxMessage header(MsgID("m1"), event);
    // The getters are read under the header's own lock, held until the end of the test; hence the
    // second guard for the second header.
    cLockableGuard guard(header);
    EXPECT_EQ(header.GetSubject(), "Hi");
    EXPECT_EQ(header.GetTimeStamp(), 1700000000u);
    EXPECT_EQ(header.GetType(), FolderType::OUTBOX);
    EXPECT_EQ(header.personage().name, "Bo Ng");
    EXPECT_EQ(header.personage().uuid, 12u);
    EXPECT_EQ(header.personage().alias, "");
    EXPECT_TRUE(header.HasAttachment());
    EXPECT_TRUE(header.IsZQ());
    // The event says nothing about content, so a header made from it starts as not having any on
    // the device.
    EXPECT_FALSE(header.IsContentOnDevice());
    EXPECT_EQ(header.GetRecipientCount(), 3);

    // Each member has the wrong type. The text "3" is not converted to a number, so the count is 0
    // rather than 3.
    const cOutboxMessage wrong(MsgID("m2"), parseJson(R"({"subject":5,"timestamp":"x","flags":{},"recipientCount":"3"})"));
    cLockableGuard guard2(wrong);
    EXPECT_EQ(wrong.GetSubject(), "");
    EXPECT_EQ(wrong.GetTimeStamp(), 0u);
    EXPECT_EQ(wrong.GetRecipientCount(), 0);
}

TEST(MailRecordsTest, AttachmentsFromJsonStoryAndLegacyRow) {
    // For the special mime types the name and function are worked out, and displayableName is
    // ignored. News uses the first word of the descriptor: "  S1  25 88 " gives "NSN S1", and an
    // empty descriptor leaves "NSN " with its trailing blank. A function with an unknown
    // descriptor keeps it as the function but gets no name. Other types take displayableName as it
    // stands and have no function.
    const struct {
        const char* json;
        const char* name;
        const char* function;
    } cases[] = {
        {R"({"mimeType":"application/x-kestrolan-function","descriptor":"ZIVU REST# 12","displayableName":"X"})",
         "Zivu Restaurant", "ZIVU REST# 12"},
        {R"({"mimeType":"application/x-kestrolan-function","descriptor":"IBM US <GO>"})", "", "IBM US <GO>"},
        {R"({"mimeType":"application/x-kestrolan-news","descriptor":"  S1  25 88 ","displayableName":"X"})",
         "News Story", "NSN S1"},
        {R"({"mimeType":"application/x-kestrolan-nlrt-alert","descriptor":""})", "News Story", "NSN "},
        {R"({"mimeType":"application/x-kestrolan-zq","descriptor":"z"})", "ZQ Chat", ""},
        {R"({"mimeType":"image/png","descriptor":"d","displayableName":"a.png","size":12,"hidden":true})", "a.png", ""},
        {R"({"mimeType":3,"descriptor":"d","displayableName":[],"size":"12","hidden":"yes"})", "", ""},
    };
    for (const auto& c : cases) {
        const cAttachment a(parseJson(c.json));
        EXPECT_EQ(a.displayableName, c.name) << c.json;
        EXPECT_EQ(a.function, c.function) << c.json;
    }
    // The table compares only names and functions, so size and hidden are checked on a record of
    // their own.
    const cAttachment image(parseJson(R"({"mimeType":"image/png","descriptor":"d","size":12,"hidden":true})"));
    EXPECT_EQ(image.size, 12u);
    EXPECT_TRUE(image.hidden);

    // The explicit std::string selects the constructor for a story id; a bare literal could
    // convert to Json::Value as well. The id is padded into a full descriptor, from which the
    // function is then derived as in the news rows above.
    const cAttachment story(std::string("STORY1"));
    EXPECT_EQ(story.descriptor, "STORY1  25 88 ");
    EXPECT_EQ(story.function, "NSN STORY1");
    EXPECT_EQ(story.displayableName, "News Story");

    // The row's type number survives as the end of the mime type, and the displayed name comes
    // from the second argument, not the third.
    const cAttachment legacy = cAttachment::fromLegacyRow("15", "desc", "name");
    EXPECT_EQ(legacy.mimeType, "application/x-kestrolan-unknown-15");
    EXPECT_EQ(legacy.displayableName, "desc");
}

TEST(MailRecordsTest, ContentFromFetchReply) {
    const Json::Value json = parseJson(R"({
        "recipients":[{"uuid":1000,"flags":["BCC"]},{"uuid":5,"flags":["CC"]}],
        "textPages":["one ","two"], "html":"<b>x</b>",
        "flags":["NO_FORWARD","SHORT_STYLE","NO_REPLY","REPLY_VIA_ADSK","INET_STYLE","RETRACTED","HTML_STYLE"],
        "attachments":[{"mimeType":"a","descriptor":""},{"mimeType":"b","descriptor":"d"},{"mimeType":"c"}],
        "originalForwardedFrom":{"email":"o@x.com"}})");
    // The last argument is the user who reads the message. User 1000 is a BCC recipient here and
    // may not reply to all; user 5, a CC recipient of the same message, may.
    const cMessageContent content(MsgID("m"), json, UUID(1000));
    EXPECT_EQ(content.GetRecipients().size(), 2u);
    EXPECT_FALSE(content.replyAllAllowed);
    // Pages are joined with nothing between them; the blank comes from the first page itself.
    EXPECT_EQ(content.GetBody(), "one two");
    EXPECT_TRUE(content.plainTextAvailable);
    EXPECT_EQ(content.GetBodyHtml(), "<b>x</b>");
    EXPECT_TRUE(content.isHtml);
    EXPECT_EQ(content.GetForwardingMode(), NO_FORWARD);
    EXPECT_EQ(content.style, 1);
    EXPECT_FALSE(content.replyAllowed);
    EXPECT_TRUE(content.replyViaADSK && content.isInternet && content.retracted);
    // Of the three attachments only "b" has a descriptor that is not empty, and the other two are
    // dropped.
    ASSERT_EQ(content.GetAttachments().size(), 1u);
    EXPECT_EQ(content.GetAttachments()[0].mimeType, "b");
    ASSERT_TRUE(content.GetOriginator());
    // The originator is a person record too, so with only an e-mail address it takes that as its
    // name.
    EXPECT_EQ(content.GetOriginator()->name, "o@x.com");

    const cMessageContent asCc(MsgID("m"), json, UUID(5));
    EXPECT_TRUE(asCc.replyAllAllowed);

    // With every member of the wrong type the content still constructs, empty, with no originator
    // and with style 2 instead of the 1 above.
    const cMessageContent wrong(MsgID("m"), parseJson(R"({"recipients":{},"textPages":"x","html":1,"flags":[2],
        "attachments":[{"descriptor":7}],"originalForwardedFrom":"x"})"), UUID(5));
    EXPECT_TRUE(wrong.GetRecipients().empty());
    EXPECT_FALSE(wrong.plainTextAvailable);
    EXPECT_FALSE(wrong.isHtml);
    EXPECT_TRUE(wrong.GetAttachments().empty());
    EXPECT_FALSE(wrong.GetOriginator());
    EXPECT_EQ(wrong.style, 2);
}

TEST(MailRecordsTest, ContactRecordDetailsAndPerson) {
    auto contact = std::make_shared<cContact>(
        "c1", parseJson(R"({"uuid":42,"alias":"JSMITH","firstName":"","lastName":"","email":"j@x.com"})"));
    // Empty first and last names make the full name fall back to the alias.
    EXPECT_EQ(contact->getFullName(), "JSMITH");
    EXPECT_TRUE(contact->isKestrolanUser());
    contact->updateDetails(parseJson(R"({"alias":"JSMITH","firstName":"John","lastName":"Smith","birthday":[1,2,3,4,5],
        "workAddress":{"street1":"1 Main","country":"UK"},"homeAddress":{"city":"Leeds","country":"UK"},
        "members":[{"contactId":"m1"},{"contactId":"m2"},{"contactId":"m3"}],"memberCount":10,"peopleId":77})"));
    {
        cLockableGuard guard(*contact);
        // The record lists five numbers and the date keeps the first three.
        EXPECT_EQ(contact->getBirthday(), (cContact::Date3{1, 2, 3}));
        EXPECT_EQ(contact->getWorkAddress(), "1 Main\nUK");
        // The blank after the city is there even though the record has nothing to follow it on
        // that line.
        EXPECT_EQ(contact->getHomeAddress(), "Leeds \nUK");
        EXPECT_EQ(contact->getGroupMembers().size(), 3u);
        // The total comes from memberCount, not from the list, which may hold only some of the
        // members: 3 of 10 here.
        EXPECT_EQ(contact->getTotalGroupMembers(), 10);
    }
    {
        // Each counter comes from its own key: a distinct value per key shows a mix-up of two.
        using Getter = std::int32_t (cContact::*)() const;
        const std::pair<const char*, Getter> counters[] = {
            {"msgsComposed", &cContact::getMsgsComposed}, {"msgsReceived", &cContact::getMsgsReceived},
            {"msgsRepliedTo", &cContact::getMsgsRepliedTo}, {"msgsRepliedFrom", &cContact::getMsgsRepliedFrom},
            {"zqChatsTo", &cContact::getZqChatsTo}, {"zqChatsFrom", &cContact::getZqChatsFrom},
            {"zqPostsTo", &cContact::getZqPostsTo}, {"zqPostsFrom", &cContact::getZqPostsFrom},
            {"runsTo", &cContact::getRunsTo}, {"runsFrom", &cContact::getRunsFrom},
            {"tmsgsTo", &cContact::getTmsgsTo}, {"tmsgsFrom", &cContact::getTmsgsFrom},
            {"scrapedTotalNumber", &cContact::getScrapedTotalNumber}, {"scrapedBond", &cContact::getScrapedBond},
            {"scrapedCds", &cContact::getScrapedCds}, {"scrapedCdx", &cContact::getScrapedCdx},
            {"scrapedCdxTranche", &cContact::getScrapedCdxTranche}, {"scrapedCdoMtge", &cContact::getScrapedCdoMtge},
            {"scrapedIndex", &cContact::getScrapedIndex}, {"scrapedMuni", &cContact::getScrapedMuni},
            {"scrapedLcds", &cContact::getScrapedLcds}, {"scrapedLoan", &cContact::getScrapedLoan},
            {"scrapedPool", &cContact::getScrapedPool},
        };
        Json::Value details(Json::objectValue);
        int value = 100;
        // Values run 100, 101, 102 and so on in table order; the checking loop restarts at 100 and
        // walks the same table, so both loops must keep that order.
        for (const auto& [key, getter] : counters) details[key] = value++;
        auto counted = std::make_shared<cContact>("c3", parseJson(R"({"alias":"C"})"));
        counted->updateDetails(details);
        cLockableGuard guard(*counted);
        value = 100;
        // EXPECT_EQ evaluates each argument once, so the counter moves on by one per row.
        for (const auto& [key, getter] : counters) EXPECT_EQ(((*counted).*getter)(), value++) << key;
    }
    // A new member list replaces the old one, three down to one, instead of adding to it. The
    // birthday of the wrong type must not throw.
    contact->updateDetails(parseJson(R"({"members":[{"contactId":"m9"}],"birthday":"bad"})"));
    {
        cLockableGuard guard(*contact);
        EXPECT_EQ(contact->getGroupMembers().size(), 1u);
        EXPECT_EQ(contact->getUUID(), 42u);  // never changes
    }
    EXPECT_TRUE(contact->hasDetails());

    auto person = std::make_shared<cContact>("c2", parseJson(R"({"uuid":9,"alias":"T","firstName":"Tom","lastName":"Li"})"));
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // called person.
    const cPersonage fromContact{std::shared_ptr<const cContact>(person)};
    EXPECT_EQ(fromContact.name, "Tom Li");
    EXPECT_EQ(fromContact.alias, "T");
    EXPECT_EQ(fromContact.uuid, 9u);
    EXPECT_EQ(fromContact.firm, "");
    // A contact's badge passes on only while it lasts, and then for the person's own lifetime.
    const struct {
        const char* name;
        std::int64_t expiryFromNow;
        const char* badge;
    } badges[] = {{"still current", 60, "In a meeting"}, {"expired", -60, ""}};
    for (const auto& c : badges) {
        person->setBadge("In a meeting", nowSeconds() + c.expiryFromNow);
        // The constructor reads the clock itself, so its expiry of now plus 900 seconds is checked
        // against readings taken before and after; an exact comparison would fail whenever a
        // second ticks over in between.
        const std::int64_t before = nowSeconds();
        const cPersonage badged{std::shared_ptr<const cContact>(person)};
        const std::int64_t after = nowSeconds();
        EXPECT_EQ(badged.badge, c.badge) << c.name;
        // An expired badge is not passed on, and its row has no expiry to check.
        if (*c.badge) {
            EXPECT_GE(badged.badgeExpiry, before + 900) << c.name;
            EXPECT_LE(badged.badgeExpiry, after + 900) << c.name;
        }
    }

    // A group shows a fixed full name but becomes a person under its alias. Its uuid is text,
    // reads as absent, and so the group is not a user.
    auto group = std::make_shared<cContact>("g", parseJson(R"({"alias":"DESK","isGroup":true,"uuid":"bad"})"));
    EXPECT_EQ(group->getFullName(), "<<Group>>");
    EXPECT_EQ(cPersonage(std::shared_ptr<const cContact>(group)).name, "DESK");
    EXPECT_FALSE(group->isKestrolanUser());
}

TEST(MailTypesTest, ReadersOnSeveralThreadsParseTheirOwnItems) {
    // Each thread parses with its own reader; a shared one would mix up their states.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        // Thread t uses the numbers t * 1000 to t * 1000 + 499, so no two threads parse the same
        // text and a value from another thread shows up as wrong. Faults are only counted here and
        // asserted once after the join.
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                Json::Value value;
                const std::string text = "{\"n\":" + std::to_string(t * 1000 + i) + ",\"s\":\"x\"}";
                if (!JsonRead::parse(text, value) || value["n"].asInt() != t * 1000 + i) ++wrong;
                // The text is cut off, so parsing must fail and also reset value, which still
                // holds the object parsed just before.
                if (JsonRead::parse("{\"n\":", value) || !value.isNull()) ++wrong;
            }
        });
    }
    // The threads hold a reference to wrong, so all of them must finish before it is read and goes
    // out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
