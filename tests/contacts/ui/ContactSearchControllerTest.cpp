// The people search over several sources: sections, caps, "SEE MORE" and paging, the duplicate
// rule, the table handover, "No Results", and the photo chain of the result rows; with pictures of
// the "ALL" view and of "No Results".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/Model/F2Person.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::IndexPath;

// One row of a source. A uuid of 0 means that the person has none, and such a row is never dropped
// as a duplicate. In the photo test each row sets just one of the three ids, which decides where
// its chain of look-ups starts.
struct Result {
    std::string name;
    std::uint32_t uuid = 0;
    std::int32_t peopleId = 0, nameId = 0;
};

// A source whose answers the test gives: `answer` replaces the results and reports them.
class FakeSource : public F2SearchableContactSelector {
public:
    // The user context is empty, so no user session stands behind the source. The log is shared by
    // the sources of a test, so one list shows the order in which they were called.
    FakeSource(std::string title, std::shared_ptr<std::vector<std::string>> log)
        : F2SearchableContactSelector(std::weak_ptr<F2UserContext>{}), title_(std::move(title)), log_(std::move(log)) {}
    std::vector<Result> results;
    bool more = false;

    // The base still gets the text, and the log line is added on top. An empty text is logged too,
    // as "Contacts search ''".
    void search(const std::string& text) override {
        F2SearchableContactSelector::search(text);
        log_->push_back(title_ + " search '" + text + "'");
    }
    // The results and the flag are stored before the finish is reported, so whoever reacts to the
    // report already finds the new rows. Duplicates are removed last, through the delegate,
    // because that concerns the other sources as well. With no delegate the results stay as given.
    void answer(std::vector<Result> r, bool hasMore = false) {
        results = std::move(r);
        setHasMoreResults(hasMore);
        didFinishSearching();
        if (const auto d = delegate()) d->deDup();
    }
    std::size_t resultCount() const override { return results.size(); }
    void fetchNextPageOfResults() override { log_->push_back(title_ + " next page"); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const IndexPath& indexPath) override {
        auto cell = makeCell(table);
        // A row past the end gets a blank cell instead of a read beyond the list, for instance if
        // the results have shrunk since the table last counted them.
        if (indexPath.row() >= results.size()) return cell;
        const auto& r = results[indexPath.row()];
        cell->setSearchCell(true);
        cell->setTitle(r.name);
        cell->setSubtitle(title_);
        cell->uuid = static_cast<std::int32_t>(r.uuid);
        cell->peopleId = r.peopleId;
        cell->nameId = r.nameId;
        // With no photo id on the cell, the picture has to be found from the uuid, people id or
        // name id set above.
        cell->photoId = 0;
        // A person with no entry here shows status 0. The look-up is made on each draw, so a
        // presence answer appears once the row is drawn again.
        const auto it = presenceDictionary().find(r.uuid);
        cell->setStatus(it == presenceDictionary().end() ? 0 : it->second.presence);
        return cell;
    }
    // at() throws on a bad index, so choosing a row that is not a result fails the test.
    void didSelectIndex(std::size_t index) override { log_->push_back(title_ + " chose " + results.at(index).name); }
    // Drops the results whose uuid is already claimed and returns the uuids that stay. With 5001
    // claimed, a list of 5001 and 6001 shrinks to 6001, and 6001 is returned. A result with uuid 0
    // is kept but not returned, so people without an id can't push each other out.
    std::optional<UuidList> deDup(platform::ui::TableView&, const UuidList& claimed) override {
        UuidList kept;
        std::vector<Result> left;
        for (const auto& r : results) {
            if (r.uuid != 0 && std::find(claimed.begin(), claimed.end(), r.uuid) != claimed.end()) continue;
            left.push_back(r);
            if (r.uuid != 0) kept.push_back(r.uuid);
        }
        results = std::move(left);
        return kept;
    }
    std::optional<std::string> displayName() const override { return title_; }

private:
    std::string title_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// Keeps the section numbers, so a test can tell that "SEE MORE" was passed on and for which
// source.
struct MoreDelegate : F2MoreSectionDelegate {
    std::vector<std::size_t> sections;
    void didSelectMoreSection(F2ContactSelectionSearchController&, std::size_t section) override { sections.push_back(section); }
};

// Writes down each request with its kind and id and answers nothing. The test gives the answers
// itself by calling the controller's didGet methods, and so decides when they come and in which
// order.
struct FakeSearchCore : F2PeopleCore {
    std::vector<std::string> requests;
    void requestPeopleFONDataForNameId(const std::string& id) override { requests.push_back("fon:" + id); }
    void requestPhotoIdForUuid(std::uint32_t uuid) override { requests.push_back("photoId:" + std::to_string(uuid)); }
    void requestImageForPhotoId(std::uint32_t id) override { requests.push_back("image:" + std::to_string(id)); }
};

// Notes the people id of each profile query and leaves the answer to the test. General searches do
// nothing.
struct FakeProfiles : F2PeopleDataService {
    std::vector<std::uint32_t> asked;
    void findPeopleForQuery(const F2PeopleSearchQuery&, int) override {}
    void getKxdpDataForQuery(const F2PeopleKxdpQuery& query) override { asked.push_back(query.peopleId()); }
};

// Names are numbered from 1 and uuids run on from firstUuid: people("User", 5, 7000) gives User 1
// to User 5 with 7000 to 7004. Without firstUuid each uuid is 0, not 0, 1, 2, so the duplicate
// rule can't remove any of them.
std::vector<Result> people(const std::string& prefix, int count, std::uint32_t firstUuid = 0) {
    std::vector<Result> out;
    for (int i = 0; i < count; ++i)
        out.push_back({prefix + " " + std::to_string(i + 1), firstUuid ? firstUuid + static_cast<std::uint32_t>(i) : 0});
    return out;
}

class ContactSearchControllerTest : public ::testing::Test {
protected:
    // The table is on show before a controller takes it, so that pump can lay out and draw real
    // cells.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::phone());
        table_ = platform::ui::TableView::create({0, 0, 320, 568});
        table_->setBackgroundColor(platform::ui::Color::black());
        harness_->show(table_);
    }
    std::shared_ptr<FakeSource> source(const std::string& title) { return std::make_shared<FakeSource>(title, log_); }
    // The order of the selectors is the order of the sections. The more-section delegate is set
    // before activation, so the controller has it from the first time it fills the table. Passing
    // false for the last flag leaves the controller without a table, for the handover test.
    std::shared_ptr<F2ContactSelectionSearchController> controller(F2ContactSelectionSearchController::Selectors selectors,
                                                                   bool withMore, bool active = true) {
        auto c = F2ContactSelectionSearchController::initWithContactSelectors(std::move(selectors), nullptr);
        if (withMore) c->setMoreSectionDelegate(more_);
        if (active) c->becomeActiveFor(table_);
        return c;
    }
    std::size_t rows(std::size_t section) { return table_->numberOfRows(section); }
    // Tells three states apart: "" for no header, the text of the first label in it, and "?" for a
    // header without a label, so that a wrong header can't pass for none.
    std::string noResultsText() {
        const auto header = table_->tableHeaderView();
        if (!header) return "";
        for (const auto& v : header->subviews())
            if (const auto label = std::dynamic_pointer_cast<platform::ui::Label>(v)) return label->text();
        return "?";
    }

    // Declared first and so destroyed last: the fixture lets go of the table and the helpers while
    // the harness still exists.
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<MoreDelegate> more_ = std::make_shared<MoreDelegate>();
};

TEST_F(ContactSearchControllerTest, TheAllViewCapsEachSourceAtFiveAndSeeMore) {
    auto contacts = source("Contacts"), users = source("People");
    const auto c = controller({contacts, users}, true);
    // Six results are one over the cap, so section 0 shows five people and "SEE MORE", 6 rows.
    // Five results fit exactly and need no extra row, so section 1 has 5.
    contacts->answer(people("Contact", 6));
    users->answer(people("User", 5, 7000));
    harness_->pump();
    EXPECT_EQ(rows(0), 6u);
    EXPECT_EQ(rows(1), 5u);
    const auto seeMore = c->cellForRow(*table_, IndexPath::forRow(5, 0));
    EXPECT_EQ(seeMore->textLabel()->text(), "SEE MORE");
    EXPECT_EQ(c->titleForHeader(*table_, 0), "Contacts");
    // Row 5 follows results 0 to 4 and reports its section instead of choosing the sixth contact.
    // Row 4 of the other section is still a person and goes to its source.
    c->didSelect(*table_, IndexPath::forRow(5, 0));
    EXPECT_EQ(more_->sections, std::vector<std::size_t>{0});
    c->didSelect(*table_, IndexPath::forRow(4, 1));
    EXPECT_EQ(log_->back(), "People chose User 5");
    c->selectTopElementInSection(0);
    EXPECT_EQ(log_->back(), "Contacts chose Contact 1");
    harness_->savePng("contacts-search-all");
}

TEST_F(ContactSearchControllerTest, ASourceAlonePagesThroughItsLoadingRow) {
    auto users = source("People");
    auto c = controller({users}, true);
    // A source alone is not cut at five, even with the more-section delegate set. The ten results
    // stay, and the flag for more adds a loading row, 11 in all.
    users->answer(people("User", 10, 7000), true);
    EXPECT_EQ(rows(0), 11u);
    EXPECT_EQ(c->titleForHeader(*table_, 0), std::nullopt);  // a single source has no title
    log_->clear();
    // Building the loading cell is what asks for the next page, with no tap needed. Code that
    // creates this cell for another purpose would fetch a page too.
    const auto loading = c->cellForRow(*table_, IndexPath::forRow(10, 0));
    EXPECT_NE(std::dynamic_pointer_cast<F2LoadingCell>(loading), nullptr);
    EXPECT_EQ(*log_, std::vector<std::string>{"People next page"});
    c->didSelect(*table_, IndexPath::forRow(10, 0));  // the loading row chooses nothing
    EXPECT_EQ(log_->size(), 1u);

    // Without a more-section delegate: exactly the results, never a page.
    c->resignBeingActive();
    // The source keeps its ten results and its flag for more. The new controller differs in having
    // no more-section delegate, and that alone removes the loading row.
    c = controller({users}, false);
    EXPECT_EQ(rows(0), 10u);
    log_->clear();
    for (std::size_t r = 0; r < 10; ++r) c->cellForRow(*table_, IndexPath::forRow(r, 0));
    EXPECT_TRUE(log_->empty());
}

TEST_F(ContactSearchControllerTest, APersonStaysInTheFirstSourceThatListsThem) {
    // The order of the sources decides who keeps 5001, not the order of the answers. The book
    // answers first in both cases. Listed first, it keeps 2 rows and the users keep 1. Listed
    // second, it loses Bob again when the users answer, leaving 1 and 2.
    const struct {
        bool bookFirst;
        std::size_t bookRows, userRows;
    } cases[] = {{true, 2, 1}, {false, 1, 2}};
    for (const auto& k : cases) {
        auto book = source("Contacts"), users = source("People");
        const auto c = controller(k.bookFirst ? F2ContactSelectionSearchController::Selectors{book, users}
                                              : F2ContactSelectionSearchController::Selectors{users, book},
                                  false);
        // The desk line has uuid 0, so it stays in the book in either order.
        book->answer({{"Bob Stone", 5001}, {"Desk line", 0}});
        users->answer({{"Bob Stone", 5001}, {"Ann Berg", 6001}});
        EXPECT_EQ(book->resultCount(), k.bookRows);
        EXPECT_EQ(users->resultCount(), k.userRows);
        // The next pass uses the same table, so this controller gives it up first.
        c->resignBeingActive();
    }
    // A source whose every result went to an earlier one shows no title.
    auto book = source("Contacts"), users = source("People");
    const auto c = controller({book, users}, false);
    book->answer({{"Bob Stone", 5001}});
    users->answer({{"Bob Stone", 5001}});
    EXPECT_EQ(users->resultCount(), 0u);
    EXPECT_EQ(c->titleForHeader(*table_, 1), std::nullopt);
}

TEST_F(ContactSearchControllerTest, HandoverTypingWhileInactiveAndNoResults) {
    auto book = source("Contacts"), users = source("People");
    const auto c = controller({book, users}, false, false);
    c->updateSearchText("bo");
    EXPECT_TRUE(log_->empty());  // stored only
    // Empty text is the exception: it reaches both sources at once, even while the controller has
    // no table.
    c->updateSearchText("");
    EXPECT_EQ(*log_, (std::vector<std::string>{"Contacts search ''", "People search ''"}));
    log_->clear();
    // Text typed while inactive is not lost. Becoming active starts the search for it in both
    // sources, in their order.
    c->updateSearchText("bob");
    c->becomeActiveFor(table_);
    EXPECT_EQ(*log_, (std::vector<std::string>{"Contacts search 'bob'", "People search 'bob'"}));
    EXPECT_TRUE(c->isActive());
    EXPECT_EQ(noResultsText(), "");  // still searching
    // One empty answer is not enough for the message, as the other source may still find someone.
    // It appears after the last source has reported, and a later answer with results takes it
    // away.
    book->answer({});
    EXPECT_EQ(noResultsText(), "");
    users->answer({});
    EXPECT_EQ(noResultsText(), "No Results");
    harness_->pump();
    harness_->savePng("contacts-search-no-results");
    users->answer({{"Bob Stone", 5001}});
    EXPECT_EQ(noResultsText(), "");

    // Another controller taking the table makes this one inactive; it changes the table no more.
    auto other = controller({source("Recent")}, false, false);
    other->becomeActiveFor(table_);
    EXPECT_FALSE(c->isActive());
    EXPECT_TRUE(other->isActive());
    // Gives the late answer something it could damage. The check compares pointers, so both
    // removing and replacing this header would fail it.
    const auto otherHeader = platform::ui::View::create({0, 0, 320, 40});
    table_->setTableHeaderView(otherHeader);
    book->answer({{"Late", 1}});
    EXPECT_EQ(table_->tableHeaderView(), otherHeader) << "the old controller left the new one's header alone";
}

// A presence answer shows the same people: their rows are drawn again with the new status dot.
TEST_F(ContactSearchControllerTest, APresenceAnswerRedrawsTheStatusOfShownRows) {
    auto recent = source("Recent");
    const auto c = controller({recent}, false);
    recent->answer({{"Dee Online", 8001}});
    harness_->pump();
    // Fetches the cell of row 0 anew on each call, since a redraw may put another cell there. It
    // gives null if the row has no contact cell.
    const auto dot = [&] {
        const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(table_->cellForRow(IndexPath::forRow(0, 0)));
        return cell ? cell->statusDotImageView()->image() : nullptr;
    };
    const auto offline = dot();
    // The presence service's look-up answers that the person is online.
    std::function<void(const F2PeoplePresenceService::Persons&)> lookupDone;
    // The look-up is passed in as a function that just keeps the completion callback, so the test
    // chooses the moment of the answer.
    const auto presence = F2PeoplePresenceService::create(
        [&](const std::vector<std::int32_t>&, std::function<void(const F2PeoplePresenceService::Persons&)> done) {
            lookupDone = std::move(done);
            return std::shared_ptr<void>();
        });
    presence->subscribe(recent, 8001u);
    harness_->pump();
    // Calling an empty std::function throws, so the test stops here if subscribing has not led to
    // a look-up.
    ASSERT_TRUE(lookupDone);
    // One person with the uuid of the shown row. Presence 1 takes the place of the 0 that a
    // missing entry gives, so the dot has to change.
    auto persons = std::make_shared<std::vector<MSG::cPersonage>>(1);
    (*persons)[0].uuid = 8001;
    (*persons)[0].presence = 1;
    lookupDone(persons);
    harness_->pump();
    EXPECT_NE(dot(), offline) << "the status dot shows the new presence";
    presence->teardown();
}

TEST_F(ContactSearchControllerTest, PhotosFollowTheChainOfLookups) {
    auto profiles = source("BIO"), directory = source("FON");
    const auto c = controller({profiles, directory}, false);
    auto core = std::make_shared<FakeSearchCore>();
    auto service = std::make_shared<FakeProfiles>();
    c->setPeopleCore(core);
    c->setPeopleDataService(service);
    // The rows enter the chain at different points. A people id leads to a profile, which gives a
    // photo id or a uuid. A name id leads to a record with a uuid. A uuid leads to a photo id, and
    // that to the image.
    profiles->answer({{"Ada Profile", 0, 31}, {"Cy Profile", 0, 32}});
    directory->answer({{"Dee Directory", 8001}, {"Eve Name Only", 0, 0, 77}});
    harness_->pump();  // draws the visible rows, each asking the first lookup of its chain
    EXPECT_EQ(service->asked, (std::vector<std::uint32_t>{31, 32}));
    // Dee already has a uuid and asks for the photo id directly, while Eve needs the record of her
    // name id first.
    EXPECT_EQ(core->requests, (std::vector<std::string>{"photoId:8001", "fon:77"}));
    core->requests.clear();

    // A profile with a photo id: the image next. One without: by its user id.
    F2Person ada;
    ada.profileId = 31;
    ada.photoId = 901;
    c->didGetKxdpData(ada, F2PeopleKxdpQuery::initWithPeopleId(31));
    F2Person cy;
    cy.profileId = 32;
    cy.uuid = 8032;
    c->didGetKxdpData(cy, F2PeopleKxdpQuery::initWithPeopleId(32));
    // The name id's record gives its user id.
    F2FonInfo eve;
    eve.target.uuid = 8077;
    // The name id comes back as the text "77", the form in which it was requested, while the cache
    // is asked further down with the number 77.
    c->didGetDataModelForNameId(*core, eve, "77", {});
    // Each answer moves its chain on by one step: photo id 901 leads to an image request, and the
    // uuids 8032 and 8077 to photo id requests.
    EXPECT_EQ(core->requests, (std::vector<std::string>{"image:901", "photoId:8032", "photoId:8077"}));

    const auto image = platform::ui::Image::named("zq_ic_contact_pchat.png");
    ASSERT_NE(image, nullptr);
    // The answer names nothing but photo 901. It reaches the first row because the profile tied
    // that id to people id 31.
    c->didGetImage(*core, image, 901, {});
    const auto first = std::dynamic_pointer_cast<F2ContactCellView>(table_->cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->contactImageView()->image(), image);
    // Later rows of the same person take it from the caches without asking.
    EXPECT_EQ(c->cachedImageForPeopleId(31), image);
    // Photo 902 belongs to uuid 8077, which came from name id 77, so one image must be found under
    // both. The photo id request for 8032 got no answer, so that uuid has no image.
    c->didGetPhotoId(*core, 902, 8077, {});
    c->didGetImage(*core, image, 902, {});
    EXPECT_EQ(c->cachedImageForNameId(77), image);
    EXPECT_EQ(c->cachedImageForUuid(8077), image);
    EXPECT_EQ(c->cachedImageForUuid(8032), nullptr);
    // Emptied here so that the checks below speak for the new cell alone.
    core->requests.clear();
    service->asked.clear();
    // This cell is outside the table and knows just the people id, so its photo can come from
    // nowhere but the cache.
    auto again = F2ContactCellView::createContactCell();
    again->peopleId = 31;
    c->populateCellPhoto(*again);
    EXPECT_EQ(again->contactImageView()->image(), image);
    EXPECT_TRUE(service->asked.empty());
    EXPECT_TRUE(core->requests.empty());

    // Short of memory, the photos and ids go; rows drawn later ask again.
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidReceiveMemoryWarningNotification);
    // The checks follow the post with no pump between, so the caches must be emptied before post
    // returns.
    EXPECT_EQ(c->cachedImageForPeopleId(31), nullptr);
    EXPECT_EQ(c->cachedImageForNameId(77), nullptr);
}

}  // namespace
