// The A-Z list of the address book: sections and side index on the table, rows with badges and
// presence, the tapped entry, the empty hint, search mode, the handover, and photos asked once per
// id while one is out; with pictures of the list and of the empty hint.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactSelectionListController.h"
#include "src/contacts/ui/F2EmptyContactsListCell.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/contacts/ui/ContactsUiTestSupport.h"

namespace {

using platform::ui::IndexPath;

// Records the ids of the latest subscribe call. Each call replaces the list instead of adding to
// it, so a test reads the current subscription and not a history.
struct SelectionPresence : F2PeoplePresenceService {
    std::vector<std::uint32_t> subscribed;
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>&, const std::vector<std::uint32_t>& uuids) override {
        subscribed = uuids;
    }
    // Clears the record whichever subscriber leaves, so it only means something while a single
    // list uses the service.
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { subscribed.clear(); }
};

using contacts_ui_test::photoReply;

class ContactSelectionListTest : public ::testing::Test {
protected:
    // Leaves the list unmade, since each test brings its own entries and calls makeList.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::phone());
        context_ = F2UserContext::create({});
        // Has to come before makeList: the list is handed the context and not the service, so this
        // is its way to presence_.
        context_->setPeoplePresenceService(presence_);
        table_ = platform::ui::TableView::create({0, 0, 320, 568});
        table_->setBackgroundColor(platform::ui::Color::black());
        harness_->show(table_);
    }
    // The list goes first because it was given the context and works on a table shown in the
    // harness; table_ and handler_ stay until the fixture itself is destroyed.
    void TearDown() override {
        list_.reset();
        context_.reset();
        harness_.reset();
    }
    // Stores an entry in two steps: the record creates it, then optional details such as firmName
    // or profilePhotoId are merged in through a separate call. The entry is looked up after both,
    // so the caller gets the final state.
    std::shared_ptr<const MSG::cContact> add(const std::string& id, const std::string& record, const std::string& details = {}) {
        handler_->AddOrUpdateContact(id, record);
        if (!details.empty()) {
            Json::Value value;
            Json::Reader().parse(details, value);
            handler_->UpdateContactDetails(id, value);
        }
        return handler_->GetContact(id);
    }
    // Builds the list and makes it the table's active controller. Callers pass entries already
    // grouped by initial, as the sections are runs of neighbours.
    void makeList(const std::vector<std::shared_ptr<const MSG::cContact>>& contacts) {
        list_ = F2ContactSelectionListController::initWithContacts(
            F2SortedContactList::create(contacts, false),
            [this](const std::shared_ptr<const MSG::cContact>& c, int presence) {
                // Joins alias and presence number so that one comparison checks both, for example
                // "Baker:3".
                chosen_.push_back(c->getAlias() + ":" + std::to_string(presence));
            },
            context_, handler_);
        // Set before the list becomes active, because drawing the first rows already asks for
        // photos. Returning true reports the request as started; no reply follows by itself, so an
        // id stays out until the test calls photoResponse.
        list_->setPhotoStarter([this](std::uint32_t photoId, std::uint32_t) {
            started_.push_back(photoId);
            return true;
        });
        list_->becomeActiveFor(table_);
        harness_->pump();
    }
    // Asks the list directly as a data source, so the row need not be on screen. Taps use the
    // table's own cellForRow instead, because they need the cell that is really shown.
    std::shared_ptr<F2ContactCellView> cell(std::size_t section, std::size_t row) {
        return std::dynamic_pointer_cast<F2ContactCellView>(list_->cellForRow(*table_, IndexPath::forRow(row, section)));
    }
    // Gives "" when there is no header and "?" when the header has no label among its direct
    // subviews, so a failed comparison tells the two apart.
    std::string headerText() {
        const auto header = table_->tableHeaderView();
        if (!header) return "";
        for (const auto& v : header->subviews())
            if (const auto label = std::dynamic_pointer_cast<platform::ui::Label>(v)) return label->text();
        return "?";
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<SelectionPresence> presence_ = std::make_shared<SelectionPresence>();
    std::shared_ptr<MSG::cContactHandler> handler_ =
        std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<F2ContactSelectionListController> list_;
    std::vector<std::string> chosen_;
    // Every started request in order, repeats included, so a second request for the same id shows
    // up.
    std::vector<std::uint32_t> started_;
};

TEST_F(ContactSelectionListTest, SectionsIndexRowsAndTheTappedEntry) {
    // One hour ahead of the current time, so the badge is valid whenever the test runs.
    const auto future = std::to_string(static_cast<long long>(platform::Date::now().secondsSince1970) + 3600);
    // Gives three sections: A with adams, B with Baker and brown, D with Davis and DESK. Davis has
    // no uuid, and DESK is a group without names.
    makeList({add("1", R"({"alias":"adams","uuid":5001,"firstName":"Ann","lastName":"Adams"})",
                  R"({"alias":"adams","firmName":"Adams & Co"})"),
              add("2", R"({"alias":"Baker","uuid":5002,"firstName":"Bea","lastName":"Baker"})"),
              add("3", R"({"alias":"brown","uuid":5003,"firstName":"Bo","lastName":"Brown"})"),
              add("4", R"({"alias":"Davis","firstName":"Dee","lastName":"Davis"})"),
              add("5", R"({"alias":"DESK","isGroup":true})")});
    // Badges as the presence feed sets them on entries: one still valid, one expired.
    std::const_pointer_cast<MSG::cContact>(handler_->GetContact("2"))->setBadge("OUT: Holiday", std::stoll(future));
    // An expiry of 1, on the same scale of seconds since 1970 as the other badge, is long past.
    std::const_pointer_cast<MSG::cContact>(handler_->GetContact("3"))->setBadge("IN: old", 1);
    EXPECT_EQ(table_->numberOfSections(), 3u);
    EXPECT_EQ(list_->titleForHeader(*table_, 1), "B");
    // No entry starts with C, so the letter leads to the nearest section before it, B at index 1.
    EXPECT_EQ(list_->sectionForSectionIndexTitle(*table_, "C", 2), 1u);
    // The index offers the whole alphabet although only three letters have a section.
    EXPECT_EQ(list_->sectionIndexTitles(*table_).size(), 26u);
    list_->setInSearchMode(true);
    EXPECT_TRUE(list_->sectionIndexTitles(*table_).empty());
    list_->setInSearchMode(false);

    EXPECT_EQ(cell(1, 0)->subSubtitleLabel()->text(), "OUT: HOLIDAY");  // a badge still valid
    EXPECT_EQ(cell(1, 1)->style(), 1);                                  // an expired badge is not shown
    EXPECT_EQ(cell(2, 1)->titleLabel()->text(), "GROUP");
    // Presence: its badge replaces the entry's; without one the firm shows in style 1.
    list_->gotPresence(*presence_, {{5002, PersonPresence{3, std::nullopt, {}}}, {5001, PersonPresence{2, std::string("IN: desk"), {}}}});
    // Baker's new presence carries no badge, so the entry's own badge disappears even though it
    // has not expired.
    EXPECT_EQ(cell(1, 0)->style(), 1);
    EXPECT_EQ(cell(0, 0)->subSubtitleLabel()->text(), "IN: DESK");
    harness_->advance(0.2);
    // The table only has a cell for a row on screen, so this must hold before the tap.
    ASSERT_TRUE(table_->cellForRow(IndexPath::forRow(0, 1)));
    harness_->tap(table_->cellForRow(IndexPath::forRow(0, 1)));
    // The 3 is the presence number delivered by gotPresence above, passed on with the tapped
    // entry.
    EXPECT_EQ(chosen_, std::vector<std::string>{"Baker:3"});
    harness_->advance(0.2);
    harness_->savePng("contacts-az-list");

    // Marking a person the address book does not know clears the selection.
    list_->setSelectedContact(handler_->GetContact("4"));
    // Proves that a selection exists, so the null further down means it was cleared and not that
    // it was never set.
    EXPECT_NE(list_->selectedContact(), nullptr);
    MSG::cPersonage stranger;
    stranger.name = "Nobody";
    list_->setSelectedPersonage(std::make_shared<MSG::cPersonage>(stranger));
    EXPECT_EQ(list_->selectedContact(), nullptr);
    MSG::cPersonage byUuid;
    byUuid.uuid = MSG::UUID(5003);
    // Here the uuid alone finds the entry: 5003 belongs to brown.
    list_->setSelectedPersonage(std::make_shared<MSG::cPersonage>(byUuid));
    ASSERT_NE(list_->selectedContact(), nullptr);
    EXPECT_EQ(list_->selectedContact()->getAlias(), "brown");
}

TEST_F(ContactSelectionListTest, AnEmptyListShowsTheHint) {
    makeList({});
    EXPECT_EQ(table_->numberOfSections(), 0u);
    EXPECT_TRUE(list_->sectionIndexTitles(*table_).empty());
    EXPECT_EQ(headerText(), "There are no contacts available. Enter\na name to search in People");
    // The hint is the empty-list cell of its layout, its message in the theme's heavy face.
    const auto hint = std::dynamic_pointer_cast<F2EmptyContactsListCell>(table_->tableHeaderView());
    ASSERT_TRUE(hint);
    ASSERT_TRUE(hint->message());
    EXPECT_EQ(hint->message()->text(), F2ContactSelectionListController::kEmptyHint);
    harness_->savePng("contacts-az-empty");
    // Giving the table to another controller leaves the list inactive.
    auto other = F2ContactSelectionListController::initWithContacts(nullptr, {}, context_, handler_);
    other->becomeActiveFor(table_);
    EXPECT_FALSE(list_->isActive());
    EXPECT_TRUE(other->isActive());
}

// Two of the three entries share photo 42, so three rows need just two requests.
TEST_F(ContactSelectionListTest, OnePhotoRequestPerIdWhileItIsOut) {
    makeList({add("1", R"({"alias":"adams","uuid":5001})", R"({"alias":"adams","profilePhotoId":42})"),
              add("2", R"({"alias":"again","uuid":5002})", R"({"alias":"again","profilePhotoId":42})"),
              add("3", R"({"alias":"bare","uuid":5003})", R"({"alias":"bare","profilePhotoId":43})")});
    // Drawing and every scroll step ask again for the rows on screen: one request per id.
    list_->refreshVisibleContactData();
    list_->refreshVisibleContactData();
    list_->contactDetailsReceived(handler_->GetContact("1"));
    // Activation, two refreshes and a details update have all asked by now, yet each id was
    // started once.
    EXPECT_EQ(started_, (std::vector<std::uint32_t>{42, 43}));
    EXPECT_EQ(list_->photosInFlight(), (std::set<std::uint32_t>{42, 43}));
    // Bytes that are no picture cache nothing and free the id for a later request.
    list_->photoResponse(photoReply(42, "not a picture"));
    // Only the answered id is freed; 43 has had no reply and is still out.
    EXPECT_EQ(list_->photosInFlight(), std::set<std::uint32_t>{43});
    list_->refreshVisibleContactData();
    // The refresh starts 42 again but not 43, which is why 42 appears twice.
    EXPECT_EQ(started_, (std::vector<std::uint32_t>{42, 43, 42}));
    // A GIF (the smallest: one white pixel) is a picture like a PNG: cached under its id.
    const std::vector<std::uint8_t> gif{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
                                        0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                                        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // Built from an iterator range because the picture contains zero bytes, at which a plain C
    // string would end.
    list_->photoResponse(photoReply(43, std::string(gif.begin(), gif.end())));
    EXPECT_NE(F2ImageCache::sharedCache()->findCachedContactsImage(43), nullptr);
    // The second request for 42 is still unanswered, and the reply for 43 must not touch it.
    EXPECT_TRUE(list_->photosInFlight().count(42));
    // Presence covers the rows on screen.
    EXPECT_EQ(presence_->subscribed, (std::vector<std::uint32_t>{5001, 5002, 5003}));
}

TEST_F(ContactSelectionListTest, NoSideIndexOnSystemSevenZero) {
    struct Case {
        const char* version;
        // Index letters expected on that version; 0 also means that jumping to Z must not move the
        // table.
        std::size_t letters;
    };
    // 12.0 also guards the comparison itself: as text it would sort before 7.0, as a number it
    // comes after.
    const std::vector<Case> cases = {{"7.0", 0}, {"7.1", 26}, {"12.0", 26}};
    std::vector<std::shared_ptr<const MSG::cContact>> contacts;
    // Twelve rows under A stand before the single Z row, so a jump to Z has to scroll.
    for (int i = 0; i < 12; ++i)
        contacts.push_back(add(std::to_string(i), R"({"alias":"A)" + std::to_string(i) + R"("})"));
    contacts.push_back(add("z", R"({"alias":"ZED"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The old list goes before the harness whose table it served; the entries in handler_ are
        // reused for each case.
        list_.reset();
        harness_.reset();
        auto options = testing_support::ScreenHarness::Options::phone();
        options.systemVersion = c.version;
        harness_ = std::make_unique<testing_support::ScreenHarness>(options);
        // Comes after the new harness has set its version and before the list is made, so that the
        // list sees this case's version.
        F2DeviceSystemVersionResetForTesting();
        table_ = platform::ui::TableView::create({0, 0, 320, 568});
        harness_->show(table_);
        makeList(contacts);
        EXPECT_EQ(table_->sectionIndexTitles().size(), c.letters);
        // Counting from 0, 25 is the place of Z in a full alphabet.
        table_->scrollToSectionIndex(25);
        // With an index Z leads to the second section, at 1; without one the answer is 0.
        EXPECT_EQ(list_->sectionForSectionIndexTitle(*table_, "Z", 25), c.letters ? 1u : 0u);
        EXPECT_EQ(table_->contentOffset().y > 0, c.letters > 0);
    }
    // Keeps the last case's version from reaching tests that run later in the same process.
    F2DeviceSystemVersionResetForTesting();
}

}  // namespace
