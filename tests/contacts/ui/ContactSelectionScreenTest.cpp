// The contact selection screen: its segments per privilege, typing (the switch at once, the
// search 0.5 s later), cancel, "SEE MORE", a text given before the view loads, address-book
// changes from another thread, the picker setup, and pictures of the A-Z list and of "ALL".
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2ContactSelectionListController.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2ContactSelectionTarget.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2TableHandover.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "testing/harness/ScreenHarness.h"

namespace {

class ContactSelectionScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::phone());
        harness_->checkLabelLayout();
        context_ = F2UserContext::create({});
        hooks_ = F2ContactsHooks::shared();
        // The people feature's observer list, as it tells its privilege changes.
        F2ContactsHooks::shared().addPrivilegeObserver = [this](const std::weak_ptr<F2PeoplePrivilegeObserver>& o) {
            privilegeObservers_.push_back(o);
        };
        for (const auto& [id, alias, first, last] : std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
                 {"1", "adams", "Ann", "Adams"}, {"2", "Baker", "Bea", "Baker"}, {"3", "brown", "Bo", "Brown"},
                 {"4", "Davis", "Dee", "Davis"}, {"5", "1ST DESK", "First", "Desk"}}) {
            handler_->AddOrUpdateContact(id, R"({"alias":")" + alias + R"(","uuid":)" + std::to_string(5000 + std::stoi(id)) +
                                                 R"(,"firstName":")" + first + R"(","lastName":")" + last + R"("})");
        }
    }
    void TearDown() override {
        screen_.reset();
        F2ContactsHooks::shared() = hooks_;
        context_.reset();
        harness_.reset();
    }
    void showPeople(const std::optional<std::string>& text = std::nullopt, int segment = 0) {
        screen_ = F2ContactSelectionViewController::viewControllerForSearchString(text, segment, context_, handler_);
        ASSERT_NE(screen_, nullptr);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(screen_));
        harness_->pump();
    }
    void grantDirectoryPrivileges() {
        F2ContactsHooks::shared().isPrivilegedForFON = [] { return true; };
        F2ContactsHooks::shared().isPrivilegedForPROS = [] { return true; };
        for (const auto& weak : privilegeObservers_)
            if (const auto o = weak.lock()) o->fonPrivilegeChangedTo(true);
        for (const auto& weak : privilegeObservers_)
            if (const auto o = weak.lock()) o->prosPrivilegeChangedTo(true);
    }
    // A finger on the middle of segment `index` of the source selector.
    void tapSegment(std::size_t index) {
        const auto selector = std::static_pointer_cast<platform::ui::View>(screen_->contactSourceSelector());
        const double width = selector->bounds().width() / static_cast<double>(screen_->segmentTitles().size());
        harness_->tapAt(selector, {width * (static_cast<double>(index) + 0.5), selector->bounds().height() / 2});
    }
    platform::ui::TableViewDataSource* source() { return F2TableHandover::servedDataSource(*screen_->tableView()).get(); }
    bool showsList() { return source() == static_cast<platform::ui::TableViewDataSource*>(screen_->listController().get()); }
    bool showsSearch(std::size_t segment) {
        return source() == static_cast<platform::ui::TableViewDataSource*>(screen_->searchControllers().at(segment).get());
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    F2ContactsHooks hooks_;
    std::vector<std::weak_ptr<F2PeoplePrivilegeObserver>> privilegeObservers_;
    std::shared_ptr<MSG::cContactHandler> handler_ =
        std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    std::shared_ptr<F2ContactSelectionViewController> screen_;
};

TEST_F(ContactSelectionScreenTest, SegmentsFollowThePrivileges) {
    showPeople();
    EXPECT_EQ(screen_->segmentTitles(), (std::vector<std::string>{"ALL", "CONTACTS", "PEOPLE"}));
    EXPECT_EQ(screen_->title(), "People");
    EXPECT_TRUE(showsList());
    EXPECT_EQ(screen_->tableView()->numberOfSections(), 4u);  // "1", A, B and D
    harness_->savePng("contacts-selection-az");

    // Gaining both privileges: the directory after the address book, prospects last; the
    // directory's segment searches the address book too. The A-Z list survives.
    const auto list = screen_->listController();
    grantDirectoryPrivileges();
    EXPECT_EQ(screen_->segmentTitles(), (std::vector<std::string>{"ALL", "CONTACTS", "FON", "PEOPLE", "PROS"}));
    EXPECT_EQ(screen_->searchControllers().at(2)->totalSelectors(), 2u);
    EXPECT_EQ(screen_->searchControllers().at(0)->totalSelectors(), 4u);
    EXPECT_EQ(screen_->listController(), list);
}

TEST_F(ContactSelectionScreenTest, TypingSwitchesAtOnceAndSearchesLater) {
    showPeople();
    EXPECT_EQ(screen_->searchBar()->frame().height(), 44);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen_->searchBar()));
    EXPECT_TRUE(screen_->inSearchMode());
    // The navigation bar gives way: the bar reaches up under the status bar, the sources below it.
    EXPECT_EQ(screen_->searchBar()->frame().height(), 64);
    EXPECT_EQ(screen_->contactSourceSelector()->frame().minY(), screen_->searchBar()->frame().maxY());
    harness_->type("b");
    EXPECT_TRUE(showsSearch(0));  // the results replace the A-Z list at once
    EXPECT_EQ(screen_->searchControllers()[0]->searchText(), "");
    harness_->advance(0.3);
    harness_->type("r");
    harness_->advance(0.3);
    EXPECT_EQ(screen_->searchControllers()[0]->searchText(), "");  // 0.5 s after the last keystroke only
    harness_->advance(0.3);
    EXPECT_EQ(screen_->searchControllers()[0]->searchText(), "br");
    ASSERT_TRUE(harness_->runUntil([&] { return !screen_->searchControllers()[0]->isSearching() &&
                                                screen_->searchControllers()[0]->resultCount() > 0; }));
    harness_->pump();
    harness_->savePng("contacts-selection-all");

    // Cancel clears every source at once, leaves search mode and shows the A-Z list in "ALL".
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen_->searchBar()->cancelButton()));
    EXPECT_FALSE(screen_->inSearchMode());
    EXPECT_EQ(screen_->searchBar()->frame().height(), 44);
    EXPECT_EQ(screen_->selectedSegment(), 0);
    EXPECT_TRUE(showsList());
    for (const auto& controller : screen_->searchControllers()) EXPECT_EQ(controller->searchText(), "");
}

// On the phone a change of source clears the marked entry; on the pad the entry shown in the
// detail pane stays marked. Scrolling the list closes the keyboard; appearing flashes the indicators.
TEST_F(ContactSelectionScreenTest, ASourceChangeClearsTheSelectionOnThePhoneOnly) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        screen_.reset();
        harness_.reset();
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad ? testing_support::ScreenHarness::Options::pad()
                                                                        : testing_support::ScreenHarness::Options::phone());
        showPeople();
        EXPECT_GE(screen_->tableView()->scrollIndicatorFlashes(), 1);
        const auto davis = handler_->GetContact("4");
        ASSERT_TRUE(davis);
        screen_->setSelectedContact(davis);
        ASSERT_EQ(screen_->listController()->selectedContact(), davis);
        // The marked row shows the selection colour, not the cell's black.
        harness_->advance(0.2);
        const auto row = screen_->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 3));
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->isSelected());
        const auto picture = platform::ui::ViewRenderer::snapshot(*row, 1);
        ASSERT_TRUE(picture);
        EXPECT_NE(picture->pixel(static_cast<int>(row->bounds().width()) - 4, 56), platform::ui::Color::black());
        // The phone keeps the sources behind the search bar until searching starts.
        harness_->tap(std::static_pointer_cast<platform::ui::View>(screen_->searchBar()));
        ASSERT_TRUE(screen_->inSearchMode());
        tapSegment(1);
        EXPECT_EQ(screen_->selectedSegment(), 1);
        EXPECT_EQ(screen_->listController()->selectedContact() == davis, pad);

        EXPECT_TRUE(showsList());
        screen_->searchBar()->becomeFirstResponder();
        ASSERT_TRUE(screen_->searchBar()->isFirstResponder());
        harness_->scroll(screen_->tableView(), {0, 40});
        EXPECT_FALSE(screen_->searchBar()->isFirstResponder());
    }
}

// A card opened from the list finds the list as its master and marks its person there: by the
// entry, or by a person's alias (then its user id).
TEST_F(ContactSelectionScreenTest, TheCardMarksItsPersonInTheMasterList) {
    showPeople();
    std::shared_ptr<platform::ui::ViewController> master = screen_;
    auto* target = dynamic_cast<F2ContactSelectionTarget*>(master.get());
    ASSERT_NE(target, nullptr);
    const auto brown = handler_->GetContact("3");
    target->setSelectedContact(brown);
    EXPECT_EQ(screen_->listController()->selectedContact(), brown);
    MSG::cPersonage byAlias;
    byAlias.alias = "DAVIS";
    target->setSelectedPersonage(byAlias);
    EXPECT_EQ(screen_->listController()->selectedContact(), handler_->GetContact("4"));
    MSG::cPersonage byUuid;
    byUuid.uuid = 5002;
    target->setSelectedPersonageAndSegment(byUuid, 1);
    EXPECT_EQ(screen_->selectedSegment(), 1);
    EXPECT_EQ(screen_->listController()->selectedContact(), handler_->GetContact("2"));
}

// A picker in a navigation controller of its own keeps that bar when searching: its search bar
// stays at the usual height, right below the navigation bar.
TEST_F(ContactSelectionScreenTest, APickerUnderItsOwnNavigationBarKeepsTheUsualSearchBar) {
    auto picker = F2ContactSelectionViewController::initWithContacts(F2SortedContactList::listWithContactHandler(handler_, true),
                                                                    handler_, context_);
    picker->setupSpdlSelectionCallback([](const std::shared_ptr<const MSG::cContact>&, int) {}, {}, {});
    screen_ = picker;
    auto navigation = platform::ui::NavigationController::create(picker);
    harness_->show(navigation);
    harness_->pump();
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen_->searchBar()));
    ASSERT_TRUE(screen_->inSearchMode());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen_->searchBar()->frame().height(), 44);
}

TEST_F(ContactSelectionScreenTest, SeeMoreOpensTheSourceSegment) {
    // Six address-book matches: "ALL" shows five and "SEE MORE" in their section.
    for (const auto& [id, alias] : std::vector<std::pair<std::string, std::string>>{{"6", "abel"}, {"7", "acton"}, {"8", "ames"}, {"9", "avery"}, {"10", "axel"}})
        handler_->AddOrUpdateContact(id, R"({"alias":")" + alias + R"(","uuid":)" + std::to_string(5000 + std::stoi(id)) + "}");
    showPeople();
    screen_->setSearchString(std::string("a"), 0);
    EXPECT_TRUE(showsSearch(0));
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->searchControllers()[0]->contactSelectorAtIndex(0)->resultCount() >= 6; }));
    harness_->pump();
    const auto more = screen_->tableView()->cellForRow(platform::ui::IndexPath::forRow(5, 0));
    ASSERT_TRUE(more);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(more));
    EXPECT_EQ(screen_->selectedSegment(), 1);
    EXPECT_TRUE(showsSearch(1));
}

TEST_F(ContactSelectionScreenTest, ATextGivenBeforeTheViewLoadsIsShownAndSearched) {
    screen_ = F2ContactSelectionViewController::viewControllerForSearchString(std::string("davis"), 1, context_, handler_);
    ASSERT_NE(screen_, nullptr);
    EXPECT_FALSE(screen_->isViewLoaded());
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(screen_));
    harness_->pump();
    EXPECT_EQ(screen_->searchBar()->text(), "davis");
    EXPECT_EQ(screen_->selectedSegment(), 1);
    EXPECT_TRUE(showsSearch(1));
    EXPECT_EQ(screen_->searchControllers()[1]->searchText(), "davis");
}

// The screen's own list stays the one it was made with: an empty address book that gains an entry
// shows it in the A-Z list, yet the screen still answers that it was made without contacts.
TEST_F(ContactSelectionScreenTest, AddressBookChangesReachTheListOnTheMainThread) {
    handler_ = std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    showPeople();
    EXPECT_FALSE(screen_->hasContacts());
    handler_->AddOrUpdateContact("9", R"({"alias":"ZED","uuid":5009})");
    std::thread([&] { handler_->InvokeNewDataCallback(); }).join();
    ASSERT_TRUE(harness_->runUntil([&] { return screen_->listController()->contacts()->count() == 1; }));
    EXPECT_FALSE(screen_->hasContacts());
}

TEST_F(ContactSelectionScreenTest, PickerSetupOffersTheCallersSources) {
    std::vector<std::string> chosen;
    auto screen = F2ContactSelectionViewController::initWithContacts(F2SortedContactList::listWithContactHandler(handler_, true),
                                                                    handler_, context_);
    struct Named : F2SearchableContactSelector {
        using F2SearchableContactSelector::F2SearchableContactSelector;
        std::string name;
        std::optional<std::string> displayName() const override { return name; }
    };
    auto a = std::make_shared<Named>(std::weak_ptr<F2UserContext>(context_));
    a->name = "Contacts";
    auto b = std::make_shared<Named>(std::weak_ptr<F2UserContext>(context_));
    b->name = "People";
    screen->setupSpdlSelectionCallback([&](const std::shared_ptr<const MSG::cContact>& c, int) { chosen.push_back(c->getAlias()); },
                                       {}, {a, b});
    ASSERT_EQ(screen->searchControllers().size(), 3u);
    EXPECT_EQ(screen->searchControllers()[0]->totalSelectors(), 2u);
    EXPECT_EQ(screen->searchControllers()[2]->contactSelectorAtIndex(0), b);
    screen_ = screen;
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(screen_));
    harness_->pump();
    EXPECT_EQ(screen_->segmentTitles(), (std::vector<std::string>{"ALL", "CONTACTS", "PEOPLE"}));
    // A picker keeps its caller's sources when the directory privileges change.
    grantDirectoryPrivileges();
    EXPECT_EQ(screen_->segmentTitles(), (std::vector<std::string>{"ALL", "CONTACTS", "PEOPLE"}));
    ASSERT_EQ(screen_->searchControllers().size(), 3u);
    EXPECT_EQ(screen_->searchControllers()[2]->contactSelectorAtIndex(0), b);
    harness_->advance(0.2);
    const auto adams = screen_->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 1));
    ASSERT_TRUE(adams);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(adams));
    EXPECT_EQ(chosen, std::vector<std::string>{"adams"});
}

}  // namespace
