/*
 * Checks message headers from the stored text to the values the screens show. Headers are made
 * from JSON objects or, lazily, from their text, and both ways must give the same answers, also
 * when several threads read first. Further tests cover changed copies, display names, ordering and
 * dates. The later groups pass headers, drafts, contents and recipients through F2MessageConverter
 * to the KXA classes and, where there is a way back, check that the round trip ends at the same
 * address.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text/TimeZone.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "MailJsonTestSupport.h"

namespace {

using mail_test::parseJson;

// Defaults to a received message; tests name another mailbox where the mailbox changes the answer.
// An empty id makes this throw rather than return null.
F2MessageHeader::Ptr header(const std::string& json, const std::string& mailbox = "INBOX", const std::string& id = "m1",
                            std::int32_t owner = 1000) {
    return F2MessageHeader::fromJSONObject(parseJson(json), F2MessageIndexPath(id, mailbox, owner));
}

TEST(MessageHeaderTest, EventMembersPersonageAndWrongTypes) {
    // The sender is stored flat, as members with the prefix personage, which personage() gathers
    // into one record without the prefix. The member named by the prefix alone is there as a trap:
    // cutting the prefix off would leave an empty name.
    const auto h = header(R"({"timestamp":1552555800,"subject":"Rates","recipientCount":2,"flags":["READ","ZQ",7],
        "tags":["00000001","T9"],"fillId":"f1","personageUuid":1001,"personageFirstName":"Anna",
        "personageLastName":"Berg","personageEmail":"anna@example.test","personage":"not a member"})");
    EXPECT_EQ(h->timestamp(), 1552555800);
    EXPECT_EQ(h->subject(), "Rates");
    // The number in the list is skipped and does not spoil the rest.
    EXPECT_EQ(h->flags(), (std::vector<std::string>{"READ", "ZQ"}));
    EXPECT_EQ(h->tags(), (std::vector<std::string>{"00000001", "T9"}));
    EXPECT_EQ(h->fillId(), "f1");
    EXPECT_EQ(h->personage().uuid(), 1001);
    EXPECT_EQ(h->personage().firstName(), "Anna");
    EXPECT_FALSE(h->personage().json().isMember(""));
    // First and last name win over the email address. No plus sign follows, although there are two
    // recipients, because the message lies in INBOX.
    EXPECT_EQ(h->personageDisplayName(), "Anna Berg");
    EXPECT_TRUE(h->isRead());
    EXPECT_FALSE(h->isDraft());

    // Members of another type read as absent; null as missing.
    const auto wrong = header(R"({"timestamp":"1552555800","subject":5,"flags":"READ","tags":{},"fillId":3,
        "recipientCount":null,"personageUuid":"1001"})");
    // Absent members fall back to 0, an empty text or an empty list. Only fillId is optional, so
    // there a missing value can be told from an empty one.
    EXPECT_EQ(wrong->timestamp(), 0);
    EXPECT_EQ(wrong->subject(), "");
    EXPECT_TRUE(wrong->flags().empty());
    EXPECT_TRUE(wrong->tags().empty());
    EXPECT_FALSE(wrong->fillId());
    EXPECT_EQ(wrong->recipientCount(), 0);
    // A uuid given as text is not converted to a number.
    EXPECT_EQ(wrong->personage().uuid(), 0);
    EXPECT_FALSE(wrong->isRead());
    // An event without "flags" is neither starred nor with an attachment.
    EXPECT_FALSE(header("{}")->valueForFlag("STARRED"));
    EXPECT_FALSE(header("{}")->valueForFlag("ATTACHMENT"));

    EXPECT_THROW(header("{}", "INBOX", ""), std::invalid_argument);
    EXPECT_TRUE(header(R"({"pendingType":6,"state":2})", "LOCAL_UNSENT")->isDraft());
    EXPECT_TRUE(header(R"({"pendingType":6,"state":2})", "LOCAL_UNSENT")->failed());
    // The state counts only as a number, so the text "2" is not a failure although 2 is.
    EXPECT_FALSE(header(R"({"pendingType":6,"state":"2"})", "LOCAL_UNSENT")->failed());
}

TEST(MessageHeaderTest, PlainObjectTextIsKnownWithoutBuildingIt) {
    // False does not mean invalid JSON. Exponents, escaped member names and surrogate pairs are
    // valid but fall outside the simple form the quick check knows, and such texts are left to the
    // full reader.
    const std::pair<const char*, bool> cases[] = {
        {R"({})", true},
        {" \n{\"a\":1}\t", true},
        {R"({"s":"x\"\\\/\b\f\n\r\t\u00e9","n":-0.5,"i":120,"t":true,"f":false,"z":null,"a":[1,[],{}],"o":{"p":[]}})", true},
        {"{\"utf8\":\"\xc3\xa9\"}", true},
        {R"([1])", false},             // not an object
        {R"("text")", false},
        {"", false},
        {R"({"a":1} x)", false},       // something after it
        {R"({"a":1,})", false},        // trailing comma
        {R"({"a":01})", false},
        {R"({"a":1e5})", false},       // exponents: left to the reader
        {R"({"a":.5})", false},
        {R"({"a":-})", false},
        {R"({"a\u0062":1})", false},   // an escaped member name
        {R"({"a":"\ud83d\ude00"})", false},  // surrogates
        {R"({"a":"\x"})", false},
        {"{\"a\":\"tab\there\"}", false},  // a raw control character
        {R"({"a":tru})", false},
        {R"({"a" 1})", false},
        {R"({"a":1)", false},
        {R"({a:1})", false},
        {"{/*c*/\"a\":1}", false},     // comments
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(MSG::JsonRead::isPlainObjectText(text), plain) << text;
        // The check may say no too often but must not say yes wrongly: what it accepts has to
        // parse as an object, or a header kept as unread text would fail later, when it is first
        // read.
        if (plain) {
            Json::Value value;
            EXPECT_TRUE(MSG::JsonRead::parse(text, value) && value.isObject()) << text;
        }
    }
    // Builds 70 nested objects with matching closing braces. The text is well formed and is turned
    // down for its depth alone.
    std::string deep;
    for (int i = 0; i < 70; ++i) deep += "{\"a\":";
    deep += "1" + std::string(70, '}');
    EXPECT_FALSE(MSG::JsonRead::isPlainObjectText(deep));
    // The longest run of digits accepted is 300; one more is left to the full reader.
    EXPECT_TRUE(MSG::JsonRead::isPlainObjectText("{\"n\":" + std::string(300, '7') + "}"));
    EXPECT_FALSE(MSG::JsonRead::isPlainObjectText("{\"n\":" + std::string(301, '7') + "}"));
}

TEST(MessageHeaderTest, AHeaderFromItsTextReadsAsOneFromItsObject) {
    // OUTBOX is chosen because a recipient count of 2 adds a plus sign to the name there, so the
    // comparison also covers that rule.
    const F2MessageIndexPath path("m1", "OUTBOX", 1000);
    // In the case with members named twice, the timestamp must come out as -17 and not 5, and the
    // tags as empty, because the later null hides the earlier list.
    const char* const texts[] = {
        R"({"timestamp":1552555800,"subject":"Rates","recipientCount":2,"flags":["READ",7],"tags":["T9"],
            "fillId":"f1","personageFirstName":"Anna","personageLastName":"Berg"})",
        R"({"timestamp":"1","subject":5,"flags":"READ","tags":{}})",
        R"({"timestamp":1.5e9,"subject":"caf\u00e9 \ud83d\ude00"})",  // read at once: outside the plain form
        R"({"pendingType":6,"state":2,"recipients":[{"displayName":"Bo"}]})",  // a draft
        R"({"subject":"pendingType"})",
        // Marks picked out of the text must read as the object's: the last of twice-named
        // members, nested namesakes ignored, null and other types absent, escapes and other
        // number forms left to the object.
        R"({"flags":["READ"],"tags":["A"],"timestamp":5,"flags":[],"tags":null,"timestamp":-17})",
        R"({"inner":{"flags":["READ"],"timestamp":9},"list":[{"tags":["X"]}],"flags": [ "REPLIED" , "Z" ] })",
        R"({"flags":["RE\u0041D"],"tags":["a\"b"],"timestamp":1552555800})",
        R"({"flags":{"READ":1},"tags":"T","timestamp":"9"})",
        R"({"flags":[["READ"]],"timestamp":true})",
        R"({"timestamp":1552555800.75,"flags":["READ"]})",
        R"({"timestamp":12345678901234567890,"tags":["T1","T2"]})",
        R"({"timestamp":-0,"flags":[null,"READ"]})",
    };
    for (const char* text : texts) {
        // The header from the parsed object is the yardstick; the lazy one must agree with it in
        // what follows.
        const auto made = F2MessageHeader::fromJSONObject(parseJson(text), path);
        // Covers both settings, whether flags, tags and timestamp are taken from the text when the
        // header is made or only when asked for.
        for (const bool marksAtOnce : {false, true}) {
            const auto lazy = F2MessageHeader::fromEnrichment(text, path, marksAtOnce);
            ASSERT_TRUE(lazy) << text;
            // The marks first, before anything reads the whole text.
            EXPECT_EQ(lazy->flags(), made->flags()) << text;
            EXPECT_EQ(lazy->tags(), made->tags()) << text;
            EXPECT_EQ(lazy->timestamp(), made->timestamp()) << text;
            EXPECT_EQ(lazy->isRead(), made->isRead()) << text;
            // From here on the calls need more than the marks, so they come after the checks on
            // flags, tags and timestamp.
            EXPECT_TRUE(lazy->isEqualToMessageHeader(*made)) << text;
            EXPECT_EQ(lazy->isDraft(), made->isDraft()) << text;
            EXPECT_EQ(lazy->subject(), made->subject()) << text;
            EXPECT_EQ(lazy->personageDisplayName(), made->personageDisplayName()) << text;
            // The text written back to the store must not depend on how the header was made, even
            // where the original spacing or escapes differ.
            EXPECT_EQ(lazy->enrichmentForTarvoQ(), made->enrichmentForTarvoQ()) << text;
            EXPECT_EQ(lazy->compare(*made), 0) << text;
        }
    }
    // Text that cannot be read as an object gives null at creation, so a lazy header does not turn
    // out to be broken at some later read.
    for (const char* bad : {"", "[]", "{\"a\":", "not json"}) {
        EXPECT_FALSE(F2MessageHeader::fromEnrichment(bad, path)) << bad;
    }
    // An empty id gives null here, where fromJSONObject throws.
    EXPECT_FALSE(F2MessageHeader::fromEnrichment("{}", F2MessageIndexPath("", "INBOX", 1000)));

    // Read first from several threads at once: each sees the whole header.
    const std::string plainMarks = std::string(texts[0]).replace(std::string(texts[0]).find(",7]"), 3, "]");
    // Runs the race with a number among the flags and with flags that are texts only, each with
    // both settings of marksAtOnce. The first pair spells out its type so that the compiler can
    // deduce it for the others.
    for (const auto& [text, marksAtOnce] : {std::pair<std::string, bool>{texts[0], false}, {texts[0], true},
                                            {plainMarks, false}, {plainMarks, true}}) {
        // A new header for each round, since only the first read has anything to race for.
        const auto shared = F2MessageHeader::fromEnrichment(text, path, marksAtOnce);
        std::vector<std::thread> readers;
        // Sized before the threads start, so that each thread writes to its own element and no
        // lock is needed.
        std::vector<std::string> seen(8);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // The index is captured by value because the loop goes on changing it while the
            // threads run.
            readers.emplace_back([&, i] {
                // Odd threads ask for the tags first and even ones for the subject, so reading the
                // marks and reading the whole text can meet in either order.
                seen[i] = i % 2 ? shared->tags().front() + "/" + shared->subject() + "/" + shared->personageDisplayName()
                                : shared->subject() + "/" + shared->tags().front() + "/" + shared->personageDisplayName();
            });
        }
        // The results may be read only after the threads are done, and the threads still refer to
        // locals of this round.
        for (auto& reader : readers) reader.join();
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], i % 2 ? "T9/Rates/Anna Berg+" : "Rates/T9/Anna Berg+");
    }
}

TEST(MessageHeaderTest, FlagAndTagChangesMakeNewHeaders) {
    const auto h = header(R"({"flags":["STARRED"],"tags":["A","B"],"subject":"S"})");
    // A change that changes nothing returns the same object, so callers can compare pointers to
    // see whether there is anything to store.
    EXPECT_EQ(h->messageHeaderByChangingFlag("STARRED", true), h);
    const auto read = h->messageHeaderByChangingFlag("READ", true);
    EXPECT_NE(read, h);
    // A new flag goes to the end and the order of the others stays.
    EXPECT_EQ(read->flags(), (std::vector<std::string>{"STARRED", "READ"}));
    EXPECT_EQ(h->flags(), std::vector<std::string>{"STARRED"});  // the old one is unchanged
    EXPECT_TRUE(read->messageHeaderByChangingFlag("STARRED", false)->flags() == std::vector<std::string>{"READ"});
    EXPECT_EQ(read->indexPath(), h->indexPath());

    // Adding does not look for duplicates: A is there already and ends up in the list twice.
    const auto twice = h->messageHeaderByAddingTags({"A", "C"}, {});
    EXPECT_EQ(twice->tags(), (std::vector<std::string>{"A", "B", "A", "C"}));
    // Removing takes out each occurrence, so both entries of A go and B and C stay in order.
    EXPECT_EQ(twice->messageHeaderByAddingTags({}, {"A"})->tags(), (std::vector<std::string>{"B", "C"}));

    // A draft keeps its members in the copy but becomes a plain header.
    const auto draft = header(R"({"pendingType":6,"state":0,"flags":[]})", "LOCAL_DRAFT");
    // Without a real change the draft itself comes back and is still a draft.
    EXPECT_EQ(draft->messageHeaderByChangingFlag("READ", false), draft);
    const auto plain = draft->messageHeaderByChangingFlag("READ", true);
    // Being a draft depends on the kind of object, not on the members: the copy still has
    // pendingType and yet answers no.
    EXPECT_FALSE(plain->isDraft());
    EXPECT_TRUE(plain->json().isMember("pendingType"));
}

TEST(MessageHeaderTest, DisplayNamesAndSamePerson) {
    // The table follows the order of preference. An empty displayName is passed over, a first name
    // without a last name is not enough, and an emailDisplayName counts even when empty, so it
    // hides the address. A value of the wrong type counts as missing.
    const struct {
        const char* personage;
        const char* name;  // nullptr: none
    } names[] = {
        {R"({"displayName":"Desk","firstName":"A","lastName":"B"})", "Desk"},
        {R"({"displayName":"","firstName":"A","lastName":"B"})", "A B"},
        {R"({"firstName":"A","email":"a@x.example"})", "a@x.example"},
        {R"({"emailDisplayName":"","email":"a@x.example"})", ""},
        {R"({"displayAs":"DESK <GO>"})", "DESK <GO>"},
        {R"({"displayName":7})", nullptr},
    };
    for (const auto& n : names) {
        const F2TarvoMsgPersonage person(parseJson(n.personage));
        // The optional is tested apart from its text, because an empty name and no name are
        // different answers.
        if (n.name) EXPECT_EQ(person.displayName(), n.name) << n.personage;
        else EXPECT_FALSE(person.displayName()) << n.personage;
    }

    // Two uuids settle the matter and the email is then ignored. Otherwise emails are compared
    // without regard to case. The displayAs text, compared exactly, decides only when neither side
    // has a uuid or an email. Two empty records are not the same person, as nothing identifies
    // them.
    const struct {
        const char *a, *b;
        bool same;
    } pairs[] = {
        {R"({"uuid":5,"email":"x@y"})", R"({"uuid":5})", true},
        {R"({"uuid":5})", R"({"uuid":6,"email":"x@y"})", false},
        {R"({"email":"Orders@Broker.example"})", R"({"email":"orders@broker.EXAMPLE"})", true},
        {R"({"displayAs":"Desk"})", R"({"displayAs":"Desk"})", true},
        {R"({"displayAs":"Desk"})", R"({"displayAs":"Desk","email":"d@x"})", false},
        {R"({"displayAs":"Desk"})", R"({"displayAs":"Desk","uuid":9})", false},
        {R"({"displayAs":"Desk"})", R"({"displayAs":"desk"})", false},
        {R"({})", R"({})", false},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(F2TarvoMsgPersonage(parseJson(p.a)).isSameSenderOrRecipient(F2TarvoMsgPersonage(parseJson(p.b))), p.same)
            << p.a << " ~ " << p.b;

    // Equality is stricter than being the same person: it also compares the first name. The alias
    // below takes no part in it.
    EXPECT_FALSE(F2TarvoMsgPersonage(parseJson(R"({"uuid":5,"email":"e","firstName":"A"})")) ==
                 F2TarvoMsgPersonage(parseJson(R"({"uuid":5,"email":"e","firstName":"B"})")));
    EXPECT_TRUE(F2TarvoMsgPersonage(parseJson(R"({"uuid":5,"alias":"x"})")) == F2TarvoMsgPersonage(parseJson(R"({"uuid":5})")));

    // "+" only for a sent message of more than one recipient.
    EXPECT_EQ(header(R"({"recipientCount":2,"personageDisplayAs":"Bob"})", "OUTBOX")->personageDisplayName(), "Bob+");
    EXPECT_EQ(header(R"({"recipientCount":1,"personageDisplayAs":"Bob"})", "OUTBOX")->personageDisplayName(), "Bob");
    EXPECT_EQ(header(R"({"recipientCount":2,"personageDisplayAs":"Bob"})", "INBOX")->personageDisplayName(), "Bob");
}

TEST(MessageHeaderTest, OrdersEqualitySegueTargetsAndQueueForms) {
    // Later first; equal times by message id, the larger first; then mailbox, then owner.
    EXPECT_LT(header(R"({"timestamp":20})", "INBOX", "a")->compare(*header(R"({"timestamp":10})", "INBOX", "b")), 0);
    EXPECT_LT(header(R"({"timestamp":10})", "INBOX", "b")->compare(*header(R"({"timestamp":10})", "INBOX", "a")), 0);
    // Paths alone sort upwards, so a negative result means that INBOX comes before OUTBOX and
    // owner 1 before owner 2.
    EXPECT_LT(F2MessageIndexPath("a", "INBOX", 1).compare(F2MessageIndexPath("a", "OUTBOX", 1)), 0);
    EXPECT_LT(F2MessageIndexPath("a", "INBOX", 1).compare(F2MessageIndexPath("a", "INBOX", 2)), 0);
    EXPECT_EQ(F2MessageIndexPath("a", "INBOX", 1).compare(F2MessageIndexPath("a", "INBOX", 1)), 0);
    // The text runs from owner to mailbox to id, the reverse of the constructor's order.
    EXPECT_EQ(F2MessageIndexPath("m1", "INBOX", 1000).description(), "1000.INBOX.m1");

    const auto a = header(R"({"timestamp":1,"subject":"S","personageUuid":5,"other":1})");
    const auto b = header(R"({"timestamp":1,"subject":"S","personageUuid":5,"other":2})");
    EXPECT_TRUE(a->isEqualToMessageHeader(*b));  // undeclared members take no part
    // The sender and the mailbox do take part: a difference in either one makes the headers
    // unequal.
    EXPECT_FALSE(a->isEqualToMessageHeader(*header(R"({"timestamp":1,"subject":"S","personageUuid":6})")));
    EXPECT_FALSE(a->isEqualToMessageHeader(*header(R"({"timestamp":1,"subject":"S","personageUuid":5})", "OUTBOX")));
    // Equal headers must have equal hashes, or a hash table would treat them as two. The
    // undeclared member must therefore stay out of the hash as well.
    EXPECT_EQ(a->hash(), b->hash());

    // A received message qualifies through its REPLIED flag, whereas one in OUTBOX qualifies with
    // no flags.
    EXPECT_FALSE(header(R"({"flags":[]})", "INBOX")->shouldUseAsSegueTarget());
    EXPECT_TRUE(header(R"({"flags":["REPLIED"]})", "INBOX")->shouldUseAsSegueTarget());
    EXPECT_TRUE(header(R"({"flags":[]})", "OUTBOX")->shouldUseAsSegueTarget());

    const F2MessageFolderIdPath inbox{"INBOX", 1000};
    // The store keeps the id beside the text, not in it, so the id is passed separately and must
    // not appear in the text that is written back.
    const auto stored = F2MessageHeader::fromTarvoQId("m9", R"({"subject":"Hi","timestamp":3})", inbox);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->idForTarvoQ(), "m9");
    EXPECT_EQ(stored->enrichmentForTarvoQ(), R"({"subject":"Hi","timestamp":3})");
    // A damaged stored record gives null, as does valid JSON that is not an object.
    EXPECT_FALSE(F2MessageHeader::fromTarvoQId("m9", "not json", inbox));
    EXPECT_FALSE(F2MessageHeader::fromTarvoQId("m9", "[1]", inbox));
    // With a folder path instead of a message path, the id is taken from the record itself and
    // joined with the mailbox and owner of the folder.
    EXPECT_EQ(F2MessageHeader::fromJSONObject(parseJson(R"({"id":"m7"})"), inbox)->indexPath(),
              F2MessageIndexPath("m7", "INBOX", 1000));
    EXPECT_FALSE(F2MessageHeader::fromJSONObject(parseJson(R"({"id":7})"), inbox));  // a reply's record, no throw

    // The largest signed 32-bit value is treated as no date by the debug form only; the form for
    // lists still formats it.
    EXPECT_EQ(F2MessageDateFormatter::debugDateStringFromTimestamp(2147483647), "n/a");
    EXPECT_NE(F2MessageDateFormatter::dateStringFromTimestamp(2147483647), "n/a");
    // The lists' date: month, day and time of day, in the device's own time zone.
    const struct {
        const char* zone;
        std::int64_t timestamp;
        const char* shown;
    } dates[] = {
        {"Europe/London", 1552555800, "Mar 14 09:30"},
        {"Europe/London", 1562146200, "Jul 3 10:30"},  // summer time
        {"America/New_York", 1552555800, "Mar 14 05:30"},
        {"America/New_York", 1546300740, "Dec 31 18:59"},
    };
    // The first and third rows share a timestamp, 09:30 UTC. On that day London is still on UTC,
    // while New York is already on summer time, four hours behind, hence 05:30. The last row is
    // 23:59 UTC on New Year's Eve, less the five hours of winter time.
    for (const auto& d : dates) {
        // Sets the zone for the whole process, not just for this formatter call.
        platform::text::TimeZone::setLocal(platform::text::TimeZone::named(d.zone));
        EXPECT_EQ(F2MessageDateFormatter::dateStringFromTimestamp(d.timestamp), d.shown) << d.zone << " " << d.timestamp;
    }
    // Undoes the override; otherwise later tests would run with the last zone of the table.
    platform::text::TimeZone::setLocal(std::nullopt);
    EXPECT_EQ(F2TarvoMsgFolderIds::tarvoMsgMailboxIdFromKxaFolderType(5), "LOCAL_UNSENT");
    // A folder type without a mailbox gives an empty result, not a default mailbox.
    EXPECT_FALSE(F2TarvoMsgFolderIds::tarvoMsgMailboxIdFromKxaFolderType(2));
    EXPECT_TRUE(F2TarvoMsgFolderIds::isServerMailbox("OUTBOX"));
    EXPECT_TRUE(F2TarvoMsgFolderIds::isLocalMailbox("LOCAL_DRAFT"));
    EXPECT_FALSE(F2TarvoMsgFolderIds::isLocalMailbox("INBOX"));
}

}  // namespace

#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/Message/Model/F2MessageConverter.h"

namespace {

TEST(MessageConverterTest, AddressesPersonsFlagsAndFolderIds) {
    // Ids of local mailboxes are numbers in text form. They become a token, and the message id is
    // that token with a prefix.
    const auto draftId = F2MessageConverter::kxaMessageIdFromF2MessageIndexPath(F2MessageIndexPath("1234", "LOCAL_DRAFT", 1000));
    EXPECT_EQ(draftId.token(), 1234);
    EXPECT_EQ(draftId.folderType(), 6);
    EXPECT_EQ(draftId.messageID(), "token_1234");
    // The way back takes the mailbox and owner from the given path and the id from the token, so
    // the placeholder x is replaced by 1234.
    EXPECT_EQ(F2MessageConverter::messageIndexPath(F2MessageIndexPath("x", "LOCAL_DRAFT", 1000), draftId),
              F2MessageIndexPath("1234", "LOCAL_DRAFT", 1000));
    const auto inboxId = F2MessageConverter::kxaMessageIdFromF2MessageIndexPath(F2MessageIndexPath("m1", "INBOX", 1000));
    // A message held by the server keeps its id as it is.
    EXPECT_EQ(inboxId.messageID(), "m1");
    EXPECT_EQ(inboxId.folderType(), 1);
    // A mailbox that has no folder type maps to 0.
    EXPECT_EQ(F2MessageConverter::kxaFolderTypeFromTarvoMsgMailboxId("TAGS"), 0);

    // One identifying member only.
    const auto personage = [](std::uint32_t uuid, const char* email, const char* alias, const char* name) {
        // Here 0 and the empty text stand for a missing member, so the calls below can leave out
        // one identifier after another.
        MSG::cPersonage p;
        p.uuid = MSG::UUID(uuid);
        p.email = email;
        p.alias = alias;
        p.name = name;
        p.firm = "North Bank";
        return F2MessageConverter::tarvoMsgPersonageFromKXAMessagePerson(KXAMessagePerson(p));
    };
    // The uuid comes before the email and the email before the alias; the first one present is
    // written and the others are dropped. The name and the firm come along as extras.
    EXPECT_EQ(personage(5, "a@x", "A", "Ann")->json(), parseJson(R"({"uuid":5,"emailDisplayName":"Ann","firmName":"North Bank"})"));
    // An empty name adds no member at all.
    EXPECT_EQ(personage(0, "a@x", "A", "")->json(), parseJson(R"({"email":"a@x","firmName":"North Bank"})"));
    EXPECT_EQ(personage(0, "", "DESK", "")->json(), parseJson(R"({"alias":"DESK","firmName":"North Bank"})"));
    // A name and a firm do not identify a person, so no record is made.
    EXPECT_FALSE(personage(0, "", "", "Nobody"));

    EXPECT_EQ(F2MessageConverter::tarvoMsgMessageEventFlagFromKXAMessageFlag(16), "REPLIED");
    // A flag value without a counterpart in the store gives no text.
    EXPECT_FALSE(F2MessageConverter::tarvoMsgMessageEventFlagFromKXAMessageFlag(1));
    // Each id must survive the way to its store name and back, the built-in folders as well as a
    // tag.
    for (const char* id : {"AllIncoming", "<INBOX>", "<OUTBOX>", "<DRAFT>", "<UNSENT>", "T100"}) {
        const std::string store = F2MessageConverter::tarvoMsgFolderIdFromKxaFolderId(id);
        auto folder = F2MessageFolder::folderWithIdPath({store, 1000});
        // An id for which no folder exists is taken as a tag; the empty object serves as its
        // record.
        if (!folder) folder = F2MessageFolder::tagWithIdPath({store, 1000}, Json::Value(Json::objectValue));
        EXPECT_EQ(F2MessageConverter::kxaFolderIdFromF2MessageFolder(*folder), id) << id;
    }
    // Starts as an empty object rather than null, so that the comparison below is between objects.
    Json::Value params(Json::objectValue);
    F2MessageConverter::applyRteSettings(false, params);
    EXPECT_TRUE(params.empty());
    // The same two members appear in a fetch request that has its options turned on.
    F2MessageConverter::applyRteSettings(true, params);
    EXPECT_EQ(params, parseJson(R"({"includeHtmlV2":"WHEN_BEST","includePlainV2":"WHEN_BEST"})"));
}

}  // namespace

#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"

namespace {

TEST(MessageConverterTest, AColouringOfNameOrLineStyleWithAColourBecomesARecord) {
    // Only styles 1 and 2 have a name in the store, so 0 and 3 give no record whatever the colour.
    // Colour 0 is a real colour, while -1 means none and gives no record even with a valid style.
    const struct {
        std::int32_t color, style;
        const char* record;  // null: none
    } cases[] = {
        {3, 1, R"({"color":3,"style":"NAME"})"}, {0, 2, R"({"color":0,"style":"LINE"})"},
        {5, 0, nullptr},                        {5, 3, nullptr},
        {-1, 1, nullptr},                       {-1, 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto coloring = F2MessageConverter::coloringFromMSGColoring(c.color, c.style);
        EXPECT_EQ(coloring.has_value(), c.record != nullptr) << c.color << "/" << c.style;
        // Both sides are tested again because the check above does not stop the test: a mismatch
        // must not lead to reading an empty result or a null text.
        if (coloring && c.record) {
            EXPECT_EQ(coloring->json(), parseJson(c.record));
        }
    }
    // With a null second argument there is no colouring, even for a person with a uuid.
    EXPECT_FALSE(F2MessageConverter::coloringForPersonage(F2TarvoMsgPersonage(parseJson(R"({"uuid":5001})")), nullptr));
}

TEST(MessageConverterTest, ScreenSideHeadersOfEachMailbox) {
    // The same event goes through INBOX and OUTBOX below, so the differences in the results come
    // from the mailbox alone.
    const std::string event =
        R"({"timestamp":100,"subject":"S","flags":["REPLIED","ZQ"],"recipientCount":3,"personageUuid":5,)"
        R"("personageFirstName":"Bob","personageLastName":"Stone"})";
    const auto inbox = F2MessageConverter::kxaHeaderFromF2Header(*header(event, "INBOX", "m1"));
    // The cast checks which class was made: for another one it gives null, and the assertion stops
    // the test before the pointer is used.
    auto* in = dynamic_cast<KXAInboxMessageHeader*>(inbox.get());
    ASSERT_TRUE(in);
    // The event has no READ flag, yet hasBeenRead is true: a message that was replied to counts as
    // read.
    EXPECT_TRUE(in->hasBeenRead() && in->hasBeenReplied() && in->hasZQIcon());
    EXPECT_EQ(in->from()->name(), "Bob Stone");
    EXPECT_EQ(in->from()->uuid(), MSG::UUID(5));
    EXPECT_EQ(in->timeStamp(), 100u);

    const auto sent = F2MessageConverter::kxaHeaderFromF2Header(*header(event, "OUTBOX", "m2"));
    auto* out = dynamic_cast<KXAOutboxMessageHeader*>(sent.get());
    ASSERT_TRUE(out);
    // The sent form carries the recipient count, and the event's person, shown as the sender
    // above, is now presented as a recipient.
    EXPECT_EQ(out->recipientCount(), 3);
    EXPECT_EQ(out->displayableTo()->type(), MSG::cPersonage::TO);

    // Drafts hold a full recipient list, with a number for each recipient's flags, and the name to
    // show is taken from that list.
    const auto draft = F2MessageConverter::kxaHeaderFromF2Header(
        *header(R"({"pendingType":6,"recipients":[{"displayName":"Desk","uuid":7,"flags":1}]})", "LOCAL_DRAFT", "17"));
    auto* unsent = dynamic_cast<KXAUnsentMessageHeader*>(draft.get());
    ASSERT_TRUE(unsent);
    EXPECT_TRUE(unsent->isDraft());
    // The path's id 17, a text, becomes a numeric token, as local messages are addressed by token
    // on the screen side.
    EXPECT_EQ(unsent->messageID().token(), 17);
    EXPECT_EQ(unsent->displayableTo(), "Desk");
    // A message waiting to be sent shows like a draft, but not as one.
    const auto queued = F2MessageConverter::kxaHeaderFromF2Header(
        *header(R"({"pendingType":5,"state":1,"recipients":[{"displayName":"Desk","uuid":7,"flags":1}]})", "LOCAL_UNSENT", "18"));
    // Drafts and queued messages share one class, so the cast cannot tell them apart; only
    // isDraft() does.
    auto* waiting = dynamic_cast<KXAUnsentMessageHeader*>(queued.get());
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->isDraft());
    EXPECT_EQ(waiting->messageID().token(), 18);
    // A mailbox without a screen-side form gives null, so callers have to check the result.
    EXPECT_FALSE(F2MessageConverter::kxaHeaderFromF2Header(*header("{}", "TAGS", "x")));
}

}  // namespace

#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Model/F2MessageContent.h"

namespace {

// Contents and drafts become the screen-side contents the reader and compose screens read, and an
// engine unsent message finds its way back to the store's address.
TEST(MessageConverterTest, ContentsAndDraftsBecomeScreenSideContents) {
    // In received content a recipient's flags are a list of names, whereas in the draft below they
    // are a number. The converter has to cope with both.
    const auto content = F2MessageContent::fromJSONObject(
        parseJson(R"({"flags":["SHORT_STYLE"],"textPages":["Hello desk"],"recipients":[{"uuid":5001,"flags":["TO"]}]})"),
        F2MessageIndexPath("m7", "INBOX", 4242));
    const auto screen = F2MessageConverter::kxaMessageContentFromF2MessageContent(*content);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isUnsent());
    EXPECT_EQ(screen->messageID().messageID(), "m7");
    // Searches for the text instead of comparing the whole body, so the test does not depend on
    // what may surround it.
    EXPECT_NE(screen->body().find("Hello desk"), std::string::npos);

    // Built directly as a draft object, since the conversion below takes that type and not a
    // general header.
    const auto draft = std::make_shared<const F2DraftMessage>(
        parseJson(R"({"pendingType":6,"subject":"Draft","content":"Dear desk","recipients":[{"uuid":5001,"flags":1}]})"),
        F2MessageIndexPath("1234", "LOCAL_DRAFT", 4242));
    const auto draftScreen = F2MessageConverter::kxaMessageContentFromF2DraftMessage(*draft);
    ASSERT_TRUE(draftScreen);
    EXPECT_TRUE(draftScreen->isUnsent());
    EXPECT_EQ(draftScreen->messageID().token(), 1234);

    // The manager is made for the owner in the draft's path, 4242, so that the address found for
    // the unsent message can equal the draft's own.
    const auto manager = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(4242),
                                                                 nullptr, nullptr);
    // Goes the long way round, from draft to engine message to store address; losing the token,
    // mailbox or owner on the way would show in the comparison.
    const auto path = F2MessageConverter::messageIndexPathWithUnsentMessage(
        F2MessageConverter::unsentMessageFromF2DraftMessage(*draft), *manager);
    EXPECT_EQ(path, draft->indexPath());

    // The recipients as the store's personage records: one identifying member each, in order; a
    // person with none is left out.
    std::vector<MSG::cPersonage> people;
    // The first person has both a uuid and an email, the second only an email and the third only a
    // first name, so the three cover choosing, keeping and leaving out.
    people.emplace_back(parseJson(R"({"uuid":5001,"email":"anna@x.test","firstName":"Anna","lastName":"Berg"})"));
    people.emplace_back(parseJson(R"({"email":"desk@x.test"})"));
    people.emplace_back(parseJson(R"({"firstName":"Nobody"})"));
    const auto records = KXAMessageContent::setupTarvoMsgRecipients(people);
    // Asserted before the records are indexed: two of the three people remain.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].uuid(), 5001);
    // The uuid is enough to identify the person, so the email is not written beside it.
    EXPECT_FALSE(records[0].json().isMember("email"));
    EXPECT_EQ(records[1].json()["email"].asString(), "desk@x.test");
}

}  // namespace
