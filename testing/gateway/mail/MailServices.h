#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace testgateway {

class QueueServices;
class TestGateway;

// Demo mail services on top of the queue service (docs/mail.md):
// - application 201, "compose": delivers a message event to the sender's "MSG_OUTBOX" and each
//   directory recipient's "MSG_INBOX", answers {"id"}; a repeated duplicate token answers the same
//   id and delivers nothing.
// Every request name can be scripted: an error answer, an answer without its key, or silence.
class MailServices : public std::enable_shared_from_this<MailServices> {
public:
    static constexpr std::int32_t kMessagesApplicationId = 201;
    static constexpr std::int32_t kDirectoryApplicationId = 203;
    static constexpr std::int32_t kMembershipApplicationId = 206;
    static constexpr std::int32_t kTagsApplicationId = 202;

    struct Person {
        std::uint32_t uuid = 0;
        std::string userName;  // the gateway login, empty for directory-only persons
        std::string firstName, lastName, custName, email;
        std::int32_t firm = 0;
        std::string presence;
        std::string badgeStatus;
    };

    // NotAnObject answers a JSON array where an object is due.
    enum class Script { Answer, Error, WithoutKey, Silent, NotAnObject };
    // The most persons one "lookupName" answers.
    static constexpr unsigned kLookupNameLimit = 300;

    static std::shared_ptr<MailServices> install(TestGateway& gateway, std::shared_ptr<QueueServices> queues);
    // The application ids the services answer (201, 203, 206).

    void addPerson(const Person& person);
    // The directory's persons, in the order added.
    std::vector<Person> directory() const;
    // The presence text a look-up answers for `uuid` from now on.
    void setPresence(std::uint32_t uuid, const std::string& presence);
    // Each "lookupUser" naming `uuid` answers the next of `states` (round and round).
    void setPresenceCycle(std::uint32_t uuid, std::vector<std::string> states);
    // An address-book entry of `owner`: its short record and its details (JSON texts); filled into
    // the owner's "CONTACTS" queue by "backfillContacts".
    void addContact(std::uint32_t owner, const std::string& contactId, const std::string& shortRecord,
                    const std::string& details);
    // A colouring of `owner` ("backfillColors" fills "CONTACT_COLORS").
    void addColoring(std::uint32_t owner, const std::string& id, const std::string& coloring);
    // A tag (folder or category) of `owner` ("backfillTags" fills "TAGS"): {"name","visible","order","category"}.
    void addTag(std::uint32_t owner, const std::string& id, const std::string& tag);
    // An older message of `owner`'s "MSG_INBOX" or "MSG_OUTBOX" held back until "backfillInbox"
    // (key: its tag, "" for the whole inbox) or "backfillOutbox" (key "") asks for it; it comes in
    // with the backfill's "fillId".
    void archiveMessage(std::uint32_t owner, const std::string& queue, const std::string& key, const std::string& id,
                        const std::string& event);
    // The content item of `owner`'s message `id` (JSON text: "flags", "html", "textPages",
    // "recipients", …), answered by "fetchMessageContent" and, with its recipients retracted, by
    // "retract".
    void addMessageContent(std::uint32_t owner, const std::string& id, const std::string& item);
    static std::string backfillIdFor(const std::string& queue, std::uint32_t owner, const std::string& key);
    // A membership of `owner` ("backfillMemberships" fills "SMSG").
    void addMembership(std::uint32_t owner, const std::string& id, const std::string& membership);
    // The demo directory, address books, colourings and memberships (docs/mail.md).
    void addDemoData();
    // Where the demo HTML message's outside picture lives ("<base>/banner.png"; set before
    // addDemoData; default "https://127.0.0.1:8443/pictures", which nothing serves). Its inline
    // picture is the hidden attachment of document kDemoChartDocumentId.
    void setOutsidePictureBaseUrl(std::string base) { outsidePictureBaseUrl_ = std::move(base); }
    static constexpr const char* kDemoChartDocumentId = "DOC-MAIL-CHART1";
    // The contact pickers' and cards' demo entries in an address book (DEMO's by default,
    // docs/contacts.md): the
    // A-Z initials "adams", "Baker", "brown", "Davis", "1ST DESK", "ZED", one beginning "É" and
    // one without alias, an e-mail-only entry, statistics and scraped counts, a profile repeating
    // a phone and an e-mail, a group of 150, and filler people up to about forty entries.
    void addContactsDemoData(std::uint32_t owner = 1000);
    // `count` messages in `owner`'s "MSG_INBOX" over the two years before `newest` (seconds since
    // 1970), newest first by id and time; the large mailbox of the demo (docs/mail.md).
    void addLargeInbox(std::uint32_t owner, int count, std::int64_t newest);
    void script(const std::string& requestName, Script script, const std::string& errorText = "refused");

    // A mail from the report service to `userName`'s "MSG_INBOX" (pushed): `subject`, one PDF
    // attachment, the document "DOC-REPORT-<message id>", in the content the mail's content
    // request gets. Its message id, or empty for a user the directory does not know.
    std::string deliverReport(const std::string& userName, const std::string& subject);

    std::vector<std::string> bodies(const std::string& requestName) const;
    // Faults of the mail search's replies (201 "search"), beside the scripts every request has.
    enum class SearchFault { None, NotJson, UnequalLists, EventWithoutId, StalledDatesTo, OutOfRangeTimes };
    void scriptSearch(SearchFault fault);
    std::optional<std::string> content(const std::string& messageId) const;

    struct Passkey {
        explicit Passkey() = default;
    };
    MailServices(const Passkey&, std::shared_ptr<QueueServices> queues);

    // Requests of application 201 whose names mail does not know go here first (the file services
    // share the application id): true when it took the request, with its answer (none: silence).
    using OtherRequests = std::function<bool(const std::string& user, const std::string& name,
                                             const std::string& body, std::optional<std::string>& answer)>;
    void setOtherRequests(OtherRequests other);

    // One request's answer (nullopt: silence).
    std::optional<std::string> answer(const std::string& user, const std::string& body, std::int32_t applicationId = 0);

private:
    std::optional<std::string> answerCompose(const std::string& user, const Json::Value& request);
    std::optional<std::string> answerSpeedDial(const std::string& name, const Json::Value& request);
    std::optional<std::string> answerSearch(const std::string& user, const Json::Value& request);  // MailSearch.cpp
    std::optional<std::string> answerDirectory(const std::string& user, const std::string& name,
                                               const Json::Value& request);
    std::optional<std::string> answerTags(const std::string& user, const std::string& name, const Json::Value& request);
    std::optional<std::string> answerMessageContent(const std::string& user, const std::string& name,
                                                    const Json::Value& request);
    std::optional<std::string> answerMessageEdit(const std::string& user, const std::string& name,
                                                 const Json::Value& request);
    Json::Value nameRecord(const Person& person) const;
    // A new message's id; under the mail mutex.
    std::string newMessageId();
    void addDemoMailboxes();
    // The reader's demo contents over some demo messages (docs/mail.md).
    void addReaderDemoContents();
    void fill(std::uint32_t owner, const std::string& queue,
              const std::map<std::uint32_t, std::vector<std::pair<std::string, std::string>>>& source);
    const Person* personByUser(const std::string& user) const;
    const Person* personByUuid(std::uint32_t uuid) const;
    const Person* personByEmail(const std::string& email) const;

    const std::shared_ptr<QueueServices> queues_;
    mutable std::mutex mailMutex_;  // guards every field below
    OtherRequests otherRequests_;
    std::vector<Person> people_;
    std::map<std::uint32_t, std::pair<std::vector<std::string>, std::size_t>> presenceCycles_;
    std::map<std::string, std::pair<Script, std::string>> scripts_;
    std::map<std::string, std::vector<std::string>> bodies_;
    std::map<std::pair<std::uint32_t, std::int64_t>, std::string> idsByToken_;
    std::map<std::string, std::string> contents_;
    std::string outsidePictureBaseUrl_ = "https://127.0.0.1:8443/pictures";
    std::map<std::pair<std::uint32_t, std::string>, Json::Value> messageContents_;
    std::map<std::uint32_t, std::vector<std::pair<std::string, std::string>>> contacts_;
    std::map<std::pair<std::uint32_t, std::string>, std::string> details_;
    std::map<std::uint32_t, std::vector<std::pair<std::string, std::string>>> colorings_;
    std::map<std::uint32_t, std::vector<std::pair<std::string, std::string>>> memberships_;
    std::map<std::uint32_t, std::vector<std::pair<std::string, std::string>>> tags_;
    std::uint64_t nextId_ = 1;
    SearchFault searchFault_ = SearchFault::None;
};

}  // namespace testgateway
