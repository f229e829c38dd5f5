/*
 * Drives the user search screen against a scripted mail gateway, from a keyword to the status
 * line, the listed users and the picker that receives a tapped one. Each test sets how the gateway
 * treats "lookupName", starts a search, waits for the screen to stop searching and then reads its
 * state. The script has to be in place before the search it is meant for, and a test that changes
 * it mid-way first waits for the earlier request to be recorded. The pad fixture at the end
 * repeats the main states with other device options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MailScreenTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/ui/KXAMSGUserSearchController.h"

namespace {

using testgateway::MailServices;

// Writes what it is handed into a list that may outlive it.
struct Picker : KXAMSGUserPickerProtocol {
    // Each pick becomes one "name/uuid" entry, so a test can compare the full history of taps and
    // would notice an extra or repeated one.
    void selectedUser(const MSG::cPersonage* user) override { chosen->push_back(user->name + "/" + user->uuid.toString()); }
    // Shared so that a test can hold the list on its own and still read it after the picker is
    // destroyed.
    std::shared_ptr<std::vector<std::string>> chosen = std::make_shared<std::vector<std::string>>();
};

// The two people added here share the surname Stone with Bob Stone, who is already in the
// directory, so a search for "Stone" lists three users.
class UserSearchScreenTest : public mail_test::MailScreenTest {
protected:
    void SetUp() override {
        MailScreenTest::SetUp();
        mail_->addPerson({.uuid = 5002, .userName = "", .firstName = "Sam", .lastName = "Stone", .custName = "North Bank",
                          .email = "sam@north.example", .firm = 8, .presence = "ONLINE", .badgeStatus = ""});
        mail_->addPerson({.uuid = 5003, .userName = "", .firstName = "Stella", .lastName = "Stone",
                          .custName = "Harbour Funds", .email = "stella@harbour.example", .firm = 9,
                          .presence = "IDLE", .badgeStatus = ""});
        startOwner();
        // The fixture has to own the picker, because the screen does not keep it alive; with a
        // temporary here, taps would reach no one.
        picker_ = std::make_shared<Picker>();
        screen_ = KXAMSGUserSearchController::initWithPickerDelegate(picker_, owner_->sender());
        harness_->show(platform::ui::NavigationController::create(screen_));
    }
    void TearDown() override {
        // The screen was built on the owner's sender, so it is let go before the base fixture
        // takes its services down.
        screen_.reset();
        MailScreenTest::TearDown();
    }

    void search(const std::string& text) { screen_->setKeyword(text); }
    // Call it after search(): a search marks the screen as searching at once, so this waits for
    // its end. With no search running it returns true immediately. False means the wait ran out.
    bool answered() {
        return waitFor([&] { return !screen_->isSearching(); });
    }
    // Reads the user rows, which are section 1; section 0 holds the status row. A row without a
    // cell is skipped, so the result can be shorter than the row count.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto& table = *screen_->tableView();
        for (std::size_t r = 0; r < table.numberOfRows(1); ++r) {
            auto cell = table.cellForRow(platform::ui::IndexPath::forRow(r, 1));
            if (!cell) continue;
            // The casts are unchecked: the cell must carry labels under tags 1 (name) and 2
            // (firm).
            auto name = std::static_pointer_cast<platform::ui::Label>(cell->contentView()->viewWithTag(1));
            auto firm = std::static_pointer_cast<platform::ui::Label>(cell->contentView()->viewWithTag(2));
            out.push_back(name->text() + " | " + firm->text());
        }
        return out;
    }

    std::shared_ptr<Picker> picker_;
    std::shared_ptr<KXAMSGUserSearchController> screen_;
};

TEST_F(UserSearchScreenTest, SearchStatesFromTypingToTheListedUsers) {
    EXPECT_EQ(screen_->title(), "Kestrolan User Search");
    EXPECT_TRUE(screen_->searchBar()->isFirstResponder());  // an empty keyword takes the keyboard

    // An empty text asks nothing and leaves the bar usable.
    search("");
    EXPECT_FALSE(screen_->isSearching());
    EXPECT_TRUE(screen_->searchBar()->isUserInteractionEnabled());
    EXPECT_TRUE(mail_->bodies("lookupName").empty());

    // An unanswered request keeps the screen in its searching state long enough to check it and
    // take its picture.
    mail_->script("lookupName", MailServices::Script::Silent);
    search("Stone");
    EXPECT_EQ(screen_->statusText(), "Searching");
    EXPECT_TRUE(screen_->isSearching());
    EXPECT_FALSE(screen_->searchBar()->isUserInteractionEnabled());
    // The first request must have arrived before the script changes below, or it could be answered
    // as well.
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("lookupName").size() == 1; }));
    harness_->savePng("mail-user-search-searching-phone");

    mail_->script("lookupName", MailServices::Script::Answer);
    search("Stone");
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen_->statusText(), "Returned 3 users");
    EXPECT_TRUE(screen_->searchBar()->isUserInteractionEnabled());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Bob Stone | Example Bank", "Sam Stone | North Bank",
                                                "Stella Stone | Harbour Funds"}));
    harness_->savePng("mail-user-search-results-phone");
    // The silent search was recorded too, so the latest body is the one to compare.
    EXPECT_EQ(mail_->bodies("lookupName").back(), R"({"lookupName":{"partialName":"Stone","maxResults":300}})");

    // The status row does nothing; a user row hands a copy of that user over.
    screen_->tableView()->tapRow(platform::ui::IndexPath::forRow(0, 0));
    screen_->tableView()->tapRow(platform::ui::IndexPath::forRow(1, 1));
    // Comparing the whole list also proves that the tap on the status row added nothing.
    EXPECT_EQ(*picker_->chosen, std::vector<std::string>{"Sam Stone/5002"});

    // Typed into the bar and sent with its Search key.
    harness_->tap(screen_->searchBar());
    // The bar still holds the previous keyword; without clearing it, "Alice" would be typed onto
    // the old text.
    harness_->deleteBackward(screen_->searchBar()->text().size());
    harness_->type("Alice\n");
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen_->statusText(), "Returned 1 user");
    EXPECT_EQ(mail_->bodies("lookupName").back(), R"({"lookupName":{"partialName":"Alice","maxResults":300}})");
}

TEST_F(UserSearchScreenTest, StatusTextForEachKindOfAnswer) {
    // The cases share one screen and run in order, so each also checks that the previous outcome
    // is replaced: "Nobody" follows Alice's single row and must leave 0 rows and no result.
    const struct {
        const char* text;
        MailServices::Script script;
        const char* status;
        std::size_t rows;
        bool keepsList;
    } cases[] = {
        {"Alice", MailServices::Script::Answer, "Returned 1 user", 1, true},
        {"Nobody", MailServices::Script::Answer, "No users matched", 0, false},
        {"Stone", MailServices::Script::Error, "Connection Error", 0, false},
        {"Stone", MailServices::Script::WithoutKey, "Connection Error", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        mail_->script("lookupName", c.script);
        search(c.text);
        ASSERT_TRUE(answered());
        EXPECT_EQ(screen_->statusText(), c.status);
        EXPECT_EQ(screen_->tableView()->numberOfRows(1), c.rows);
        EXPECT_TRUE(screen_->searchBar()->isUserInteractionEnabled());
        EXPECT_EQ(static_cast<bool>(screen_->result()), c.keepsList);  // an empty or failed answer keeps no list
    }
}

TEST_F(UserSearchScreenTest, ASupersededSearchsReplyIsDropped) {
    // The first search's answer is held back until the second search is under way (and never
    // answered): that late answer must not show.
    gateway_->setHoldReplies(true);
    search("Alice");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("lookupName").size() == 1; }));
    // Set only after Alice's request was recorded, so that her reply exists and is merely held,
    // while "Stone" gets none.
    mail_->script("lookupName", MailServices::Script::Silent);
    search("Stone");
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("lookupName").size() == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(gateway_->isQuiet());
    // Here the wait is expected to run out: it gives the released reply a full second to arrive
    // and wrongly end the search.
    EXPECT_FALSE(waitFor([&] { return !screen_->isSearching(); }, 1.0));
    EXPECT_TRUE(screen_->isSearching());
    EXPECT_EQ(screen_->statusText(), "Searching");
    EXPECT_FALSE(screen_->result());

    // Dropping the stale reply must not leave the screen stuck, so a further search has to
    // complete normally.
    mail_->script("lookupName", MailServices::Script::Answer);
    search("Stone");
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen_->statusText(), "Returned 3 users");
}

TEST_F(UserSearchScreenTest, AUserTappedAfterItsPickerWentGoesNowhere) {
    // The screen does not keep its picker: once the picker's owner lets it go, a tap reaches no one.
    auto picker = std::make_shared<Picker>();
    // Keeps the list, not the picker, so the picker can still expire below.
    const auto chosen = picker->chosen;
    const std::weak_ptr<Picker> watched = picker;
    auto alone = KXAMSGUserSearchController::initWithPickerDelegate(picker, owner_->sender());
    picker.reset();
    EXPECT_TRUE(watched.expired());
    harness_->show(platform::ui::NavigationController::create(alone));
    alone->setKeyword("Bob");
    ASSERT_TRUE(waitFor([&] { return !alone->isSearching(); }));
    // Makes sure there is a row to tap; otherwise the empty list at the end would prove nothing.
    ASSERT_EQ(alone->tableView()->numberOfRows(1), 1u);
    alone->tableView()->tapRow(platform::ui::IndexPath::forRow(0, 1));
    EXPECT_TRUE(chosen->empty());
}

// The demo directory: a common prefix fills one whole answer (the directory's limit of 300, more
// than the request's own page would say), and a name beginning "silent" is never answered.
TEST_F(UserSearchScreenTest, TheDemoDirectoryFillsAWholeAnswerAndCanStaySilent) {
    mail_->addDemoData();
    search("Sm");
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen_->statusText(), "Returned 300 users");
    EXPECT_EQ(screen_->tableView()->numberOfRows(1), 300u);
    search("silent partner");
    // Two, because the "Sm" search was the first request.
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("lookupName").size() == 2; }));
    // The condition never holds, so this simply runs the loop for 0.3 s, time in which an answer
    // would show.
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(screen_->isSearching());
}

class UserSearchScreenPadTest : public UserSearchScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return testing_support::ScreenHarness::Options::pad();
    }
};

TEST_F(UserSearchScreenPadTest, PicturesOnThePad) {
    mail_->script("lookupName", MailServices::Script::Silent);
    search("Stone");
    harness_->savePng("mail-user-search-searching-pad");
    mail_->script("lookupName", MailServices::Script::Answer);
    search("Stone");
    ASSERT_TRUE(answered());
    EXPECT_EQ(screen_->statusText(), "Returned 3 users");
    // Checks the path savePng returns, so a picture that was not written fails the test.
    EXPECT_TRUE(std::filesystem::exists(harness_->savePng("mail-user-search-results-pad")));
}

}  // namespace
