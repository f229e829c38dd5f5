// The directory, prospect and profile sources of the people search: page sizes, replies that
// replace or append, late and older replies, extra data that is no id, duplicates and presence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2AutoCompleteSelector.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableBIOSelector.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCQuery.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCSection.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/contacts/ui/ContactsUiTestSupport.h"

namespace {

using platform::ui::IndexPath;
using platform::Value;

// Builds one autocomplete record. The extras become a list of key and value entries, not one
// dictionary, so {"uuid", 5001} is stored as {key: "uuid", value: 5001} and has to be found by
// searching the list. A null value still gets its entry, which differs from leaving the key out.
Value record(const std::string& keyword, const std::vector<std::pair<std::string, Value>>& extra) {
    Value::Array entries;
    for (const auto& [key, value] : extra) {
        Value::Dictionary entry{{"key", Value(key)}, {"value", value}};
        entries.emplace_back(std::move(entry));
    }
    return Value(Value::Dictionary{{"keyword", Value(keyword)}, {"description", Value("Example Bank")},
                                   {"extraData", Value(std::move(entries))}});
}

// One reply may hold several of these sections, and each carries its own flag for further results.
F2MobAutoCSection section(std::vector<Value> records, bool more = false) {
    F2MobAutoCSection s;
    s.records = std::move(records);
    s.hasMore = more;
    return s;
}

using contacts_ui_test::photoReply;

// Counts the selector's notifications. Tests set finished back to 0 before the step they check, so
// that earlier searches do not count.
struct Owner : F2SearchableContactSelectorDelegate {
    int finished = 0, dedups = 0, updates = 0;
    void contactSelectorDidUpdateResults(F2SearchableContactSelector&) override { ++updates; }
    void contactSelectorDidFinishSearching(F2SearchableContactSelector&) override { ++finished; }
    // Only counted: the selector's own deDup is not called from here, so the results stay as
    // delivered until a test removes duplicates itself.
    void deDup() override { ++dedups; }
};

// Keeps the ids of the latest subscription only, so a test sees the present state and not a
// history.
struct Presence : F2PeoplePresenceService {
    std::vector<std::uint32_t> subscribed;
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>&, const std::vector<std::uint32_t>& uuids) override {
        subscribed = uuids;
    }
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { subscribed.clear(); }
};

// Notes the last name and offset of each profile search and never answers; the test plays the
// service by calling didFindPeople or failedToFindPeople on the selector.
struct Profiles : F2PeopleDataService {
    std::vector<std::pair<std::string, int>> asked;
    void findPeopleForQuery(const F2PeopleSearchQuery& q, int offset) override { asked.emplace_back(q.lastName(), offset); }
    void getKxdpDataForQuery(const F2PeopleKxdpQuery&) override {}
};

class DirectorySelectorsTest : public ::testing::Test {
protected:
    // The harness is created before the context and released after it. The presence service handed
    // over is the fixture's own object, so tests can read what was subscribed.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::phone());
        context_ = F2UserContext::create({});
        context_->setPeoplePresenceService(presence_);
    }
    void TearDown() override {
        context_.reset();
        harness_.reset();
    }
    // Connects a selector to the owner and collects its queries instead of sending them. Nothing
    // replies by itself: a test answers by passing back the same query object from sent_, which
    // lets it replay an old one. The lambda captures the fixture, so a selector must not send once
    // the fixture is gone.
    template <typename T>
    void wire(const std::shared_ptr<T>& selector) {
        selector->setDelegate(owner_);
        selector->setQuerySender([this](const std::shared_ptr<F2MobAutoCQuery>& q) { sent_.push_back(q); });
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<Presence> presence_ = std::make_shared<Presence>();
    std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
    std::vector<std::shared_ptr<F2MobAutoCQuery>> sent_;
    std::shared_ptr<platform::ui::TableView> table_ = platform::ui::TableView::create({0, 0, 320, 480});
};

// Follows one directory search through its first page, a larger second page, a late reply and an
// emptied text.
TEST_F(DirectorySelectorsTest, DirectoryPagesRepliesAndLateAnswers) {
    std::vector<std::uint32_t> chosen;
    const auto fon = F2SearchableFonSelector::initWithSelectionCallback([&](std::uint32_t id) { chosen.push_back(id); }, context_);
    wire(fon);
    fon->search("ada");
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0]->context(), "FON");
    EXPECT_EQ(sent_[0]->maxResults(), 10);
    EXPECT_EQ(sent_[0]->extraKeys(), (std::vector<std::string>{"uuid", "nameId"}));
    std::vector<Value> ten;
    // Record i has user id 7000 + i and name id 100 + i, so the two kinds of id cannot be mistaken
    // for each other in the checks below.
    for (int i = 0; i < 10; ++i) ten.push_back(record("Person " + std::to_string(i), {{"uuid", Value(7000 + i)}, {"nameId", Value(100 + i)}}));
    // Two sections, the second with more: the first's records, then the second's, and more to come.
    fon->didGetAutoCompleteData({section({ten.begin(), ten.begin() + 6}), section({ten.begin() + 6, ten.end()}, true)}, sent_[0]);
    // Six records from the first section and four from the second make ten.
    EXPECT_EQ(fon->resultCount(), 10u);
    EXPECT_TRUE(fon->hasMoreResults());
    // Duplicates are looked for once per reply, not once per section.
    EXPECT_EQ(owner_->dedups, 1);
    // All ten records have a user id, so all ten are subscribed for presence.
    EXPECT_EQ(presence_->subscribed.size(), 10u);
    fon->fetchNextPageOfResults();
    ASSERT_EQ(sent_.size(), 2u);
    // The next page is asked for by size and not by offset: 10, then 20. The reply therefore holds
    // the first ten again and has to replace the list, since appending would give 30.
    EXPECT_EQ(sent_[1]->maxResults(), 20);
    // The first query's reply arriving now is older than the page asked for: dropped.
    fon->didGetAutoCompleteData({section({ten[0]})}, sent_[0]);
    EXPECT_EQ(fon->resultCount(), 10u);
    // Sends the same ten records twice; all twenty stay, so the selector does not drop repeats
    // within its own reply.
    fon->didGetAutoCompleteData({section(ten), section(ten)}, sent_[1]);
    EXPECT_EQ(fon->resultCount(), 20u);  // replaces the ten
    // Index 3 is the fourth record, and the callback receives its name id 103, not its user id
    // 7003.
    fon->didSelectIndex(3);
    EXPECT_EQ(chosen, std::vector<std::uint32_t>{103});

    // Clearing the text empties at once and the late reply is ignored.
    fon->search("");
    EXPECT_EQ(fon->resultCount(), 0u);
    // Replies to this query were accepted a moment ago; once the text is cleared the same query
    // can no longer bring results back.
    fon->didGetAutoCompleteData({section(ten)}, sent_[1]);
    EXPECT_EQ(fon->resultCount(), 0u);
}

TEST_F(DirectorySelectorsTest, ExtraDataThatIsNoIdIsAbsent) {
    // Pairs a raw value with the id it may be read as. A whole number passes even as a double, but
    // 42.5 is not cut to 42, -1 does not wrap to 4294967295, 1 << 40 does not shrink to its low 32
    // bits, which are 0, and the text "42" is not parsed.
    const struct {
        Value value;
        std::optional<std::uint32_t> read;
    } cases[] = {
        {Value(42), 42u},
        {Value(42.0), 42u},
        {Value(42.5), std::nullopt},
        {Value(-1), std::nullopt},
        {Value(std::int64_t{1} << 40), std::nullopt},
        {Value("42"), std::nullopt},
        {Value(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F2AutoCompleteSelector::extraValue(record("x", {{"nameId", c.value}}), "nameId"), c.read) << c.value.stringValue();
    // A missing key reads the same as an unusable value, so callers have one case to handle.
    EXPECT_EQ(F2AutoCompleteSelector::extraValue(record("x", {}), "nameId"), std::nullopt);
}

// Uses three kinds of record: a user to keep (5001), a person without a user id, and a user
// already listed elsewhere (6001).
TEST_F(DirectorySelectorsTest, DirectoryRowsDuplicatesAndPresence) {
    const auto fon = F2SearchableFonSelector::initWithSelectionCallback({}, context_);
    wire(fon);
    fon->search("b");
    fon->didGetAutoCompleteData({section({record("Bob Stone", {{"uuid", Value(5001)}, {"nameId", Value(11)}}),
                                          record("Bea External", {{"nameId", Value(12)}}),
                                          record("Ben Claimed", {{"uuid", Value(6001)}, {"nameId", Value(13)}})})},
                                sent_.back());
    // A record without a user id is never a duplicate.
    const auto kept = fon->deDup(*table_, {6001, 0});
    // Ben goes because 6001 is claimed. The 0 in the claimed list does not match Bea, though her
    // cell shows a missing user id as 0. She stays as a row but adds nothing to the returned ids,
    // hence one id for two rows.
    EXPECT_EQ(kept, (F2SearchableContactSelector::UuidList{5001}));
    ASSERT_EQ(fon->resultCount(), 2u);
    // Reset so that the count below comes from the presence answer alone.
    owner_->finished = 0;
    fon->gotPresence(*presence_, {{5001, PersonPresence{2, std::string("IN: desk"), {}}}});
    EXPECT_EQ(owner_->finished, 1);
    EXPECT_FALSE(fon->isSearching());
    const auto bob = std::dynamic_pointer_cast<F2ContactCellView>(fon->cellForRow(*table_, IndexPath::forRow(0, 0)));
    EXPECT_EQ(bob->uuid, 5001);
    EXPECT_EQ(bob->nameId, 11);
    // The badge text is shown in capitals: "IN: desk" becomes "IN: DESK".
    EXPECT_EQ(bob->subSubtitleLabel()->text(), "IN: DESK");
    const auto bea = std::dynamic_pointer_cast<F2ContactCellView>(fon->cellForRow(*table_, IndexPath::forRow(1, 0)));
    EXPECT_EQ(bea->uuid, 0);
    EXPECT_EQ(bea->style(), 1);
}

// A prospect is identified by a pair of numbers, so a record with only one of them is listed but
// cannot be chosen.
TEST_F(DirectorySelectorsTest, ProspectsNeedBothNumbers) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chosen;
    const auto pros = F2SearchableProsSelector::initWithSelectionCallback(
        [&](std::uint32_t c, std::uint32_t p) { chosen.emplace_back(c, p); }, context_);
    wire(pros);
    pros->search("acme");
    EXPECT_EQ(sent_.back()->context(), "KXG_SALES_CONTACTS");
    EXPECT_EQ(sent_.back()->extraKeys(), (std::vector<std::string>{"ContactNum", "ProspectNum"}));
    pros->didGetAutoCompleteData({section({record("Acme Buyer", {{"ContactNum", Value(31)}, {"ProspectNum", Value(41)}}),
                                           record("Acme Lead", {{"ContactNum", Value(32)}})})},
                                 sent_.back());
    EXPECT_EQ(pros->displayName(), "PROS");
    // Row 1 lacks ProspectNum, and the callback is not called at all, rather than called with a 0
    // in its place.
    pros->didSelectIndex(1);
    EXPECT_TRUE(chosen.empty());
    pros->didSelectIndex(0);
    EXPECT_EQ(chosen, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{31, 41}}));
    // The result is nullopt and not an empty list: prospects take no part in the comparison of
    // user ids, even though 31 is the contact number of a listed record.
    EXPECT_EQ(pros->deDup(*table_, {31}), std::nullopt);
    // A failed query empties the list and reports the search finished.
    pros->search("acm");
    owner_->finished = 0;
    // The failure names the current query, so it counts as the answer to this search.
    pros->mobAutoCQueryFailed(sent_.back(), platform::Error{});
    EXPECT_EQ(pros->resultCount(), 0u);
    EXPECT_EQ(owner_->finished, 1);
}

// Wraps a personage as a search result. Alias and job title are empty unless given, which selects
// between the row layouts, and a uuid of 0 serves as a person without a user id.
std::shared_ptr<KXAMessagePerson> profile(const std::string& name, std::uint32_t uuid, std::int64_t peopleId,
                                          const std::string& alias = {}, const std::string& jobTitle = {}) {
    MSG::cPersonage p;
    p.name = name;
    p.uuid = MSG::UUID(uuid);
    p.peopleId = peopleId;
    p.alias = alias;
    p.jobTitle = jobTitle;
    p.firm = "Example Bank";
    return KXAMessagePerson::initWithPersonage(p);
}

// Profiles are paged by offset, so a reply is added to the list, unlike the directory's, which
// replaces it.
TEST_F(DirectorySelectorsTest, ProfilesAppendPagesAndDropOlderOnes) {
    std::vector<std::string> chosen;
    const auto bio = F2SearchableBIOSelector::initWithSelectionCallback(
        [&](const std::shared_ptr<MSG::cPersonage>& p) { chosen.push_back(p ? p->name : "?"); }, context_);
    auto service = std::make_shared<Profiles>();
    bio->setDataService(service);
    bio->setDelegate(owner_);
    EXPECT_EQ(bio->displayName(), "People");
    bio->search("Ada Demo");
    ASSERT_EQ(service->asked.size(), 1u);
    // Of "Ada Demo" the last word is taken as the last name, and the first page starts at offset
    // 0.
    EXPECT_EQ(service->asked[0], (std::pair<std::string, int>{"Demo", 0}));
    std::vector<std::shared_ptr<KXAMessagePerson>> page;
    for (int i = 0; i < 10; ++i) page.push_back(profile("Person " + std::to_string(i), 7000 + i, 300 + i));
    // The service gives a total of 25 and ten are held, so more can be fetched.
    bio->didFindPeople(page, 25, F2PeopleSearchQuery("Ada Demo"), 0);
    EXPECT_TRUE(bio->hasMoreResults());
    bio->fetchNextPageOfResults();
    // The offset equals the number of results already held, 10 here and 20 next. The same ten
    // people are sent again and are added as they are.
    bio->didFindPeople(page, 25, F2PeopleSearchQuery("Ada Demo"), 10);
    bio->fetchNextPageOfResults();
    EXPECT_EQ(service->asked.back(), (std::pair<std::string, int>{"Demo", 20}));
    // A page for an older text is dropped.
    bio->didFindPeople(page, 99, F2PeopleSearchQuery("Ad"), 20);
    // The dropped page had the offset being waited for, 20, so only its text "Ad" told it apart
    // from the right one.
    EXPECT_EQ(bio->resultCount(), 20u);
    // Five more reach the total of 25, which ends the paging.
    bio->didFindPeople({page.begin(), page.begin() + 5}, 25, F2PeopleSearchQuery("Ada Demo"), 20);
    EXPECT_EQ(bio->resultCount(), 25u);
    EXPECT_FALSE(bio->hasMoreResults());
    // A failed later page keeps the results.
    bio->failedToFindPeople(F2PeopleSearchQuery("Ada Demo"), 20, platform::Error{});
    // A failed profile page leaves what was loaded, whereas a failed autocomplete query empties
    // its list.
    EXPECT_EQ(bio->resultCount(), 25u);
    bio->didSelectIndex(2);
    EXPECT_EQ(chosen, std::vector<std::string>{"Person 2"});
}

TEST_F(DirectorySelectorsTest, ProfileRowsAndStaffTitle) {
    // The firm id is stored before the context is created, and a selector using that context is
    // titled "BIO", where the one in the paging test is titled "People".
    platform::UserDefaults::standard().set("firmIdKey", Value(9001));
    const auto staff = F2UserContext::create({});
    const auto bio = F2SearchableBIOSelector::initWithSelectionCallback({}, staff);
    EXPECT_EQ(bio->displayName(), "BIO");
    auto service = std::make_shared<Profiles>();
    bio->setDataService(service);
    bio->search("demo");
    // The two people cover both layouts: Ada has an alias and no user id, Cy has a user id and no
    // alias.
    bio->didFindPeople({profile("Ada Demo", 0, 301, "ADEMO", "Strategist"), profile("Cy Demo", 7002, 302, "", "Trader")}, 2,
                       F2PeopleSearchQuery("demo"), 0);
    const auto ada = std::dynamic_pointer_cast<F2ContactCellView>(bio->cellForRow(*table_, IndexPath::forRow(0, 0)));
    EXPECT_EQ(ada->peopleId, 301);
    EXPECT_EQ(ada->subtitleLabel()->text(), "ADEMO");
    EXPECT_EQ(ada->subSubtitleLabel()->text(), "Strategist");  // with an alias: the job title third
    const auto cy = std::dynamic_pointer_cast<F2ContactCellView>(bio->cellForRow(*table_, IndexPath::forRow(1, 0)));
    EXPECT_EQ(cy->uuid, 7002);
    // Without an alias the second line falls back to the firm, shown in capitals; Ada's alias
    // takes that place in her row.
    EXPECT_EQ(cy->subtitleLabel()->text(), "EXAMPLE BANK");
    EXPECT_EQ(cy->subSubtitleLabel()->text(), "Trader");
    // Cy had the only user id, so none is left to return, yet the list is present and empty, not
    // nullopt. Ada, without a user id, remains as the one result.
    EXPECT_EQ(bio->deDup(*table_, {7002}), F2SearchableContactSelector::UuidList{});
    EXPECT_EQ(bio->resultCount(), 1u);
}

// A source's photo replies: any picture the directory sends is cached under its photo id and
// the rows are drawn again; a failed reply or bytes that are no picture change nothing.
TEST_F(DirectorySelectorsTest, PhotoRepliesOfEveryPictureKind) {
    const auto bio = F2SearchableBIOSelector::initWithSelectionCallback({}, context_);
    bio->setDelegate(owner_);
    // A photo id of 0 means there is no photo to look up.
    EXPECT_EQ(F2SearchableContactSelector::getPhotoIfAvailable(0), nullptr);
    // The smallest GIF: one white pixel.
    const std::vector<std::uint8_t> bytes{
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff,
        0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c,
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00,
        0x3b};
    // Built from iterators so that the zero bytes inside the picture are kept.
    const std::string gif(bytes.begin(), bytes.end());
    // Proves first that the bytes decode; otherwise the refusals below could pass for the wrong
    // reason.
    ASSERT_NE(platform::ui::Image::fromData(bytes), nullptr);
    // This reply holds a good picture and is refused for its error code alone; the next one
    // succeeds and is refused for its bytes alone. Each reply has its own photo id because the
    // image cache is shared.
    bio->photoResponse(photoReply(7301, gif, 5));
    bio->photoResponse(photoReply(7302, "not a picture"));
    EXPECT_EQ(owner_->updates, 0);
    EXPECT_EQ(F2ImageCache::sharedCache()->findCachedContactsImage(7301), nullptr);
    EXPECT_EQ(F2ImageCache::sharedCache()->findCachedContactsImage(7302), nullptr);
    bio->photoResponse(photoReply(7303, gif));
    EXPECT_NE(F2SearchableContactSelector::getPhotoIfAvailable(7303), nullptr);
    // One stored picture gives one update; the two refused replies added none.
    EXPECT_EQ(owner_->updates, 1);
}

}  // namespace
