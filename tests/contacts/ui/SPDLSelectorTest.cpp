/*
 * Checks the selector that searches the address book by alias, name and e-mail. The fixture fills
 * a contact handler with five records, builds a sorted list over it and hands both to the
 * selector. A search is worked out on the dispatch pool and its answer is applied on the main
 * thread, so the tests wait for the pool to go idle and then pump the run loop. The cases cover
 * match order, answers overtaken by newer text, row contents, removal of duplicates and a search
 * repeated when the address book changes.
 */
#include <gtest/gtest.h>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"

namespace {

class SPDLSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The records differ on purpose: two have user ids, one is a group, one has an empty
        // alias, and "adams" can be found by "bro" only through its e-mail address.
        const char* records[] = {
            R"({"alias":"brown","firstName":"Tom","lastName":"Brown","email":"tb@x.test","uuid":11})",
            R"({"alias":"BRO","firstName":"Ann","lastName":"Other","email":"ann@x.test","uuid":12})",
            R"({"alias":"adams","firstName":"Bea","lastName":"Adams","email":"bro.mail@x.test"})",
            R"({"alias":"DESK","isGroup":true})",
            R"({"alias":"","firstName":"No","lastName":"Alias","email":"na@x.test"})",
        };
        int i = 0;
        // Ids are handed out in order as C1 to C5, so the C9 added later is a new contact and not
        // an update.
        for (const char* record : records) handler_->AddOrUpdateContact("C" + std::to_string(++i), record);
        selector_ = F2SearchableSPDLSelector::initWithSelectionCallback(
            [this](const auto& contact, int presence) { chosen_.push_back(contact->getAlias() + "/" + std::to_string(presence)); },
            F2SortedContactList::listWithContactHandler(handler_, true), handler_, {});
        selector_->setDelegate(owner_);
    }
    // Until no search is on the worker and every answer has reached the main thread.
    static void settle() {
        EXPECT_TRUE(platform::RunLoop::main().runUntil([] {
            const auto pool = platform::dispatch::poolActivity();
            return pool.running == 0 && pool.waiting == 0;
        }, 10));
        for (int i = 0; i < 3; ++i) platform::RunLoop::main().pump();
    }
    // Runs one search to its end and returns the aliases in display order. It leaves the selector
    // showing that result, which later steps rely on.
    std::vector<std::string> searched(const std::string& text) {
        selector_->search(text);
        settle();
        std::vector<std::string> out;
        for (const auto& c : selector_->filteredContacts()->contacts()) out.push_back(c->getAlias());
        return out;
    }

    struct Owner : F2SearchableContactSelectorDelegate {
        int finished = 0, updated = 0;
        void contactSelectorDidFinishSearching(F2SearchableContactSelector&) override { ++finished; }
        void contactSelectorDidUpdateResults(F2SearchableContactSelector&) override { ++updated; }
    };
    std::shared_ptr<MSG::cContactHandler> handler_ =
        std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
    std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
    std::shared_ptr<F2SearchableSPDLSelector> selector_;
    std::vector<std::string> chosen_;
};

TEST_F(SPDLSelectorTest, MatchingAndOrder) {
    // Byte order puts capitals before small letters, so "BRO" and "DESK" come before "adams". An
    // exact alias goes ahead of that order and ignores case, as typing "bro" shows.
    const struct {
        const char* text;
        std::vector<std::string> aliases;
    } cases[] = {
        {"bro", {"BRO", "adams", "brown"}},  // exact alias first; adams by its e-mail
        {"ann", {"BRO"}},                    // first name
        {"ann o", {"BRO"}},                  // full name
        {"other", {"BRO"}},                  // last name
        {"zz", {}},
        {"", {"", "BRO", "DESK", "adams", "brown"}},  // everything, the empty alias first, then by bytes
    };
    for (const auto& c : cases) EXPECT_EQ(searched(c.text), c.aliases) << c.text;
    EXPECT_EQ(selector_->displayName(), "Contacts");

    // Fast typing: only the latest search's results are applied.
    selector_->search("b");
    // "b" is still outstanding when "ado" is typed. "ado" matches nothing, so any row of "b"
    // applied late would be seen here.
    EXPECT_EQ(searched("ado"), std::vector<std::string>{});
    EXPECT_EQ(searched("ada"), std::vector<std::string>{"adams"});
    // Six table cases plus "b", "ado" and "ada" make nine searches; the overtaken one counts too.
    EXPECT_GE(selector_->searchCount(), 9u);

    searched("bro");
    selector_->didSelectIndex(0);
    // "bro" gives three rows, so index 9 selects nothing and the callback has run just once.
    selector_->didSelectIndex(9);
    EXPECT_EQ(chosen_, std::vector<std::string>{"BRO/0"});
}

// The main thread hears an older text's answer after a newer text was typed: whichever of the two
// is typed last, its answer alone ends the search.
TEST_F(SPDLSelectorTest, AnAnswerOvertakenByANewerTextIsDropped) {
    const struct {
        const char* first;
        const char* last;
    } cases[] = {{"a", "ann"}, {"ann", "a"}};
    // Both orders are tried, so the test cannot pass merely because the longer or the shorter text
    // happens to win.
    for (const auto& c : cases) {
        const auto expected = searched(c.last);
        // If both texts gave the same rows, the checks below could not tell which answer was
        // applied.
        ASSERT_NE(expected, searched(c.first));
        // Notes the row count at the moment of each finish call. One vector thus proves both that
        // a single call came and that the right rows were already in place.
        struct Finish : F2SearchableContactSelectorDelegate {
            std::vector<std::size_t> rows;
            void contactSelectorDidFinishSearching(F2SearchableContactSelector& selector) override {
                rows.push_back(selector.resultCount());
            }
        };
        const auto finish = std::make_shared<Finish>();
        // Set after the two trial searches above, so that their finish calls are not recorded.
        selector_->setDelegate(finish);
        selector_->search(c.first);
        // The worker has answered the first text; its answer waits on the main queue.
        ASSERT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(10)));
        selector_->search(c.last);
        settle();
        EXPECT_FALSE(selector_->isSearching());
        EXPECT_EQ(finish->rows, std::vector<std::size_t>{expected.size()}) << c.first << " then " << c.last;
        std::vector<std::string> shown;
        for (const auto& contact : selector_->filteredContacts()->contacts()) shown.push_back(contact->getAlias());
        EXPECT_EQ(shown, expected) << c.first << " then " << c.last;
        // The local delegate goes away with this round, so the fixture's own is put back.
        selector_->setDelegate(owner_);
    }
}

TEST_F(SPDLSelectorTest, RowsAndAddressBookChanges) {
    // The empty text lists everyone, which fixes the row numbers used below: 2 is the group "DESK"
    // and 4 is "brown".
    searched("");
    auto table = platform::ui::TableView::create();
    const auto row = [&](std::size_t i) {
        return std::dynamic_pointer_cast<F2ContactCellView>(selector_->cellForRow(*table, platform::ui::IndexPath::forRow(i, 0)));
    };
    const auto group = row(2);
    EXPECT_EQ(group->titleLabel()->text(), "GROUP");
    EXPECT_EQ(group->subtitleLabel()->text(), "DESK");

    // An expired badge shows the firm in grey; a current one shows in style 0.
    const auto brown = handler_->GetContactByAlias("brown");
    // The handler gives out a read-only contact, so the cast is needed to change its badge in
    // place. The end time is five seconds in the past here and sixty seconds ahead further down,
    // and the row is built again after each change.
    std::const_pointer_cast<MSG::cContact>(brown)->setBadge("OUT: Holiday",
                                                           static_cast<std::int64_t>(platform::Date::now().secondsSince1970) - 5);
    EXPECT_EQ(row(4)->style(), 1);
    std::const_pointer_cast<MSG::cContact>(brown)->setBadge("OUT: Holiday",
                                                           static_cast<std::int64_t>(platform::Date::now().secondsSince1970) + 60);
    const auto badged = row(4);
    EXPECT_EQ(badged->style(), 0);
    EXPECT_EQ(badged->subSubtitleLabel()->text(), "OUT: HOLIDAY");
    EXPECT_EQ(badged->titleLabel()->text(), "TOM BROWN");

    // Duplicates by user id; the kept ids come back.
    const auto kept = selector_->deDup(*table, {11});
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, std::vector<std::uint32_t>{12});
    EXPECT_EQ(selector_->resultCount(), 4u);

    // The address book changes while "bro" is searched: the search runs again over the new list.
    searched("bro");
    const int finished = owner_->finished;
    handler_->AddOrUpdateContact("C9", R"({"alias":"brook","uuid":19})");
    // The selector hears of the change through this notice. "brook" also starts with "bro", which
    // takes the rows from three to four.
    handler_->NotifyContactsChangedSubscribers();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return owner_->finished > finished; }, 10));
    settle();
    EXPECT_EQ(selector_->resultCount(), 4u);
    EXPECT_GE(owner_->updated, 1);
}

}  // namespace
