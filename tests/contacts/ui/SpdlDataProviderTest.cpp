/*
 * Feeds contact entries as JSON into a contact handler and checks what a provider built on them
 * shows: row ids per section, display strings, and the calls a tap or update makes on its
 * delegate. Entries go in through the fixture's add and are read through its provider helper, both
 * on the same handler, so a later add for a shown entry also reaches a provider that already
 * exists. The delegate's list of calls is the evidence for taps and updates, and it is compared as
 * a whole where order or silence matters. The last test also depends on threads: rows may change
 * only once the main run loop runs.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <thread>

#include "ContactsUiTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/SpdlDataProvider.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace {

using contacts_ui_test::RecordingDelegate;
using platform::ui::IndexPath;
using Rows = std::vector<std::int32_t>;

// Googletest builds a new fixture object for each test, so entries and recorded calls do not leak
// from one test into the next.
class SpdlDataProviderTest : public ::testing::Test {
protected:
    // Applies the short record first and the details second, then returns what the handler holds
    // under the id. With empty details the second step is skipped, which gives an entry that knows
    // only its short record. Calling it again with the same id updates that entry. The parse
    // result is not looked at, so details must be well-formed JSON.
    std::shared_ptr<const MSG::cContact> add(const std::string& id, const std::string& shortRecord,
                                             const std::string& details = {}) {
        handler_->AddOrUpdateContact(id, shortRecord);
        if (!details.empty()) {
            Json::Value value;
            Json::Reader().parse(details, value);
            handler_->UpdateContactDetails(id, value);
        }
        return handler_->GetContact(id);
    }
    // The delegate is attached after construction, so the recorded calls start with whatever
    // happens after this helper sets it.
    std::shared_ptr<SpdlDataProvider> provider(const std::shared_ptr<const MSG::cContact>& contact) {
        auto p = SpdlDataProvider::initWithContact(contact, handler_);
        p->setDelegate(delegate_);
        return p;
    }

    std::shared_ptr<MSG::cContactHandler> handler_ =
        std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    std::shared_ptr<platform::ui::TableView> table_ = platform::ui::TableView::create();
};

TEST_F(SpdlDataProviderTest, RowsOfAFullEntry) {
    // The input is chosen to exercise the row rules: two profile values repeat other fields,
    // email2 is left out, and the birthday has a year of 0.
    const auto entry = add("C1", R"({"alias":"BSTONE","uuid":5001,"firstName":"Bob","lastName":"Stone","email":"bob@x.test"})",
        R"({"alias":"BSTONE","firstName":"Bob","lastName":"Stone","email":"bob@x.test","firmName":"Quarry",)"
        R"("email3":"three@x.test","profileEmail":"bob@x.test","profilePhone":"111","businessPhone1":"111",)"
        R"("cellPhone":"222","faxPhone":"333","banner":"Hello","workAddress":{"street1":"1 Main St","city":"Leeds"},)"
        R"("profileAddress":{"street1":"2 Side St","country":"UK"},"birthday":[12,25,0],"anniversary":[0,0,0],)"
        R"("department":"Rates","note":"Likes tea","profileJobTitle":"Trader","msgsReceived":4,"runsTo":2,)"
        R"("scrapedBond":7,"profilePhotoId":42})");
    const auto p = provider(entry);
    // The numbers are row ids, not positions. In the e-mail section 0 is email and 2 is email3; id
    // 1 belongs to email2, which this entry lacks, so the list has a gap. A section without
    // content gives an empty list.
    const struct {
        ContactSection section;
        Rows rows;
    } expected[] = {
        {ContactSectionMSG9, {3}},
        {ContactSectionPhones, {13, 15, 16}},  // the profile phone equals business phone 1: not shown
        {ContactSectionEmails, {0, 2}},    // the profile e-mail equals the e-mail
        {ContactSectionAddresses, {10, 20}},
        {ContactSectionJob, {8}},
        {ContactSectionDetails, {42, 44}},
        {ContactSectionNotes, {53}},
        {ContactSectionStatistics, {23, 24, 28}},
        {ContactSectionScrapedPrices, {31}},
        {ContactSectionGroupMembers, {}},
    };
    for (const auto& e : expected) EXPECT_EQ(p->rowsInSection(e.section), e.rows) << e.section;

    // Formatted values are built from several fields: msgsReceived 4 with no sent count becomes "0
    // sent / 4 received", and an address joins the parts it has with line breaks. Row 23 is listed
    // in its section yet has no value. Row 55 answers "..." although this entry lists no group
    // rows, so asking for a value does not require the row to be listed.
    const struct {
        std::int32_t section, rowId;
        std::optional<std::string> value;
    } values[] = {
        {2, 0, "bob@x.test"}, {2, 2, "three@x.test"}, {1, 15, "222"}, {0, 3, "Hello"},
        {3, 10, "2 Side St\nUK"}, {6, 42, "12/25/0"}, {13, 24, "0 sent / 4 received"}, {13, 28, "2 sent / 0 received"},
        {14, 31, "7"}, {13, 23, std::nullopt}, {15, 55, "..."}, {7, 53, "Likes tea"},
    };
    for (const auto& v : values) EXPECT_EQ(p->valueForSection(v.section, v.rowId), v.value) << v.rowId;
    // These getters return the two halves of a statistics row separately: row 24, shown above as
    // "0 sent / 4 received", splits into "0" and "4". A row without such numbers gives nothing,
    // not "0".
    EXPECT_EQ(p->getToStatsValueForRow(24), "0");
    EXPECT_EQ(p->getFromStatsValueForRow(24), "4");
    EXPECT_EQ(p->getToStatsValueForRow(30), std::nullopt);
    EXPECT_EQ(p->name(), "Bob Stone");
    EXPECT_EQ(p->firm(), "Quarry");
    EXPECT_EQ(p->uuid(), 5001);
    EXPECT_EQ(p->photoID(), 42);
    EXPECT_EQ(p->contactId(), "C1");
    EXPECT_EQ(p->obtainPersonage()->alias, "BSTONE");

    // The whole list is compared after both taps, so a call caused by the address row would fail
    // the test just as a missing compose would.
    p->selectedForSection(ContactSectionEmails, ContactRowEmail3);
    p->selectedForSection(ContactSectionAddresses, ContactRowWorkAddress);  // not a tap row
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"compose:three@x.test"}));
}

TEST_F(SpdlDataProviderTest, EdgeRows) {
    const auto emailOnly = provider(add("C2", R"({"alias":"mail","email":"only@x.test"})"));
    // Walks sections 0 to 15, including numbers that no row above uses; those must answer with an
    // empty list.
    for (std::size_t s = 0; s < 16; ++s)
        EXPECT_EQ(emailOnly->rowsInSection(s), s == ContactSectionEmails ? Rows{0} : Rows{}) << s;
    // With neither first nor last name, the alias serves as the name.
    EXPECT_EQ(emailOnly->name(), "mail");

    const auto differing = provider(add("C3", R"({"alias":"d","email":"a@x.test"})",
                                        R"({"alias":"d","email":"a@x.test","email2":"b@x.test","profileEmail":"p@x.test",)"
                                        R"("profilePhone":"9","businessPhone1":"1","homePhone2":"5"})"));
    EXPECT_EQ(differing->rowsInSection(ContactSectionEmails), (Rows{0, 1, 12}));
    EXPECT_EQ(differing->rowsInSection(ContactSectionPhones), (Rows{11, 13, 18}));

    // Entry, handler and delegate are all absent here. The last two calls have no result to
    // compare; returning normally is the check.
    const auto none = SpdlDataProvider::initWithContact(nullptr, nullptr);
    EXPECT_EQ(none->valueForSection(2, 0), std::nullopt);
    none->selectedForSection(2, 0);
    none->requestDetails();
}

// A provider made without an entry has nothing to offer: no tap composes, calls or opens a card,
// and no details are asked for.
TEST_F(SpdlDataProviderTest, WithoutAnEntryTapsTellNobody) {
    // Unlike the null case in EdgeRows, the handler and the delegate are real, so only the missing
    // entry can keep the delegate's list empty.
    const auto none = SpdlDataProvider::initWithContact(nullptr, handler_);
    none->setDelegate(delegate_);
    const struct {
        std::int32_t section, rowId;
    } taps[] = {
        {ContactSectionEmails, ContactRowEmail}, {ContactSectionEmails, ContactRowEmail2},
        {ContactSectionEmails, ContactRowProfileEmail}, {ContactSectionPhones, ContactRowCellPhone},
        {ContactSectionGroupMembers, 0},
    };
    for (const auto& t : taps) none->selectedForSection(t.section, t.rowId);
    none->requestDetails();
    // Zero means that not even the trailing "..." row is counted.
    EXPECT_EQ(none->numberOfRows(*table_, ContactSectionGroupMembers), 0u);
    EXPECT_TRUE(delegate_->calls.empty());
}

TEST_F(SpdlDataProviderTest, GroupOfOneHundredFiftyShowingOneHundred) {
    // Each kind of member tests one way to a display name: M0 has a last name and an alias, M1
    // only an e-mail, and M2 to M99 only an alias.
    std::string members;
    for (int i = 0; i < 100; ++i) {
        if (i) members += ",";
        members += i == 0   ? R"({"contactId":"M0","lastName":"Smith","alias":"JS"})"
                   : i == 1 ? R"({"contactId":"M1","email":"m1@x.test"})"
                            : R"({"contactId":"M)" + std::to_string(i) + R"(","alias":"A)" + std::to_string(i) + "\"}";
    }
    // The details claim 150 members but carry 100, which is what makes the list incomplete.
    const auto group = add("G1", R"({"alias":"DESK","isGroup":true})",
                           R"({"alias":"DESK","isGroup":true,"memberCount":150,"members":[)" + members + "]}");
    const auto p = provider(group);
    EXPECT_EQ(p->name(), "DESK");
    EXPECT_TRUE(p->isGroup());
    // The section has one row id, 55, that stands for the whole list, while the table needs a row
    // per member: 100 members plus one "..." row make 101.
    EXPECT_EQ(p->rowsInSection(ContactSectionGroupMembers), Rows{55});
    EXPECT_EQ(p->numberOfRows(*table_, ContactSectionGroupMembers), 101u);
    // The leading space is expected: the first name is empty, and the space that separates it from
    // the last name stays.
    EXPECT_EQ(p->valueForRowAtIndexPath(IndexPath::forRow(0, 15)), " Smith (JS)");
    EXPECT_EQ(p->valueForRowAtIndexPath(IndexPath::forRow(1, 15)), "m1@x.test");
    // Members fill rows 0 to 99, so row 100 is the first one past them.
    EXPECT_EQ(p->valueForRowAtIndexPath(IndexPath::forRow(100, 15)), "...");

    p->didSelect(*table_, IndexPath::forRow(100, 15));  // "more": nothing
    EXPECT_TRUE(delegate_->calls.empty());
    p->didSelect(*table_, IndexPath::forRow(2, 15));
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"person"}));
    // The first number is the count of members at hand, the second comes from memberCount.
    EXPECT_EQ(p->groupMembersTitle(), "Group Members (showing 100 of 150)");
}

TEST_F(SpdlDataProviderTest, DetailsEventsRebuildOnTheMainThread) {
    const auto entry = add("C4", R"({"alias":"late","email":"l@x.test"})");
    const auto p = provider(entry);
    add("C5", R"({"alias":"other"})", R"({"alias":"other","peopleId":9})");  // another entry: nothing
    EXPECT_TRUE(delegate_->calls.empty());

    // Joining before the checks means that everything the handler does on that thread has
    // finished, so the delegate's list can be read here without a race.
    std::thread([&] { add("C4", R"({"alias":"late"})", R"({"alias":"late","email":"l@x.test","cellPhone":"7","peopleId":33})"); })
        .join();
    // The people id is told on the handler's thread; the rows change only on the main thread.
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"peopleid:33"}));
    // The new phone number is already in the handler, but the main loop has not run since, so the
    // provider must still show its old rows.
    EXPECT_TRUE(p->rowsInSection(ContactSectionPhones).empty());
    // Running the main loop lets the waiting rebuild happen; the wait ends when the second call
    // has been recorded.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return delegate_->calls.size() == 2; }, 10));
    EXPECT_EQ(delegate_->calls.back(), "dataUpdated");
    EXPECT_EQ(p->rowsInSection(ContactSectionPhones), Rows{15});
}

}  // namespace
