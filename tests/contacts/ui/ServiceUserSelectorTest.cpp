/*
 * Checks the selector that finds people through a lookup service. A fake directory stores the text
 * and callback of each lookup, so the test answers by index, in any order, late or not at all. One
 * lookup runs while the latest text waits, and clearing the text makes the selector forget the
 * running one. Replies are handled through the main run loop, so each answer is followed by a few
 * pumps before the selector is checked.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2PersonageBlockFilter.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"

namespace {

MSG::cPersonage servicePerson(const char* name, std::uint32_t uuid, const char* alias = "") {
    MSG::cPersonage p;
    p.name = name;
    p.uuid = MSG::UUID(uuid);
    p.alias = alias;
    p.firm = "Quarry";
    return p;
}

// Records every lookup; the test answers them in any order.
struct Directory {
    std::vector<std::string> texts;
    std::vector<MSG::LookupCallback> callbacks;
    // Calls the stored callback directly. An index with no lookup behind it throws from at(), so a
    // lookup that was never made fails the test loudly.
    void answer(std::size_t i, std::vector<MSG::cPersonage> persons) {
        callbacks.at(i)(std::make_shared<MSG::PersonageList>(std::move(persons)));
    }
};

class ServiceUserSelectorTest : public ::testing::Test {
protected:
    // The lambda shares ownership of the directory and returns a dummy handle for the lookup. No
    // reply comes until a test calls answer() or the callback itself.
    std::shared_ptr<F2SearchableKestrolanUserSelector> make(std::shared_ptr<const F2PersonageFilter> filter = nullptr) {
        return F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            [](const MSG::cPersonage&) {}, {},
            [dir = directory_](const std::string& text, MSG::LookupCallback callback) -> std::shared_ptr<void> {
                dir->texts.push_back(text);
                dir->callbacks.push_back(std::move(callback));
                return std::make_shared<int>(1);
            },
            std::move(filter));
    }
    static void drain() {
        for (int i = 0; i < 3; ++i) platform::RunLoop::main().pump();
    }
    std::shared_ptr<Directory> directory_ = std::make_shared<Directory>();
};

TEST_F(ServiceUserSelectorTest, PendingTextsAndForgottenReplies) {
    const auto selector = make();
    selector->search("a");
    selector->search("ab");
    selector->search("abc");
    EXPECT_EQ(directory_->texts, std::vector<std::string>{"a"});
    // Index 0 is the lookup of "a". Its answer is shown even though newer text is waiting, and it
    // also frees the way for "abc".
    directory_->answer(0, {servicePerson("Ann Abel", 1)});
    drain();
    // After the first reply only the latest pending text is looked up.
    EXPECT_EQ(directory_->texts, (std::vector<std::string>{"a", "abc"}));
    EXPECT_EQ(selector->resultCount(), 1u);

    // Cleared while "abc" runs, then "z" typed: "z" is looked up at once.
    selector->search("");
    EXPECT_EQ(selector->resultCount(), 0u);
    // Clearing gave up "abc", so "z" need not wait for it and becomes lookup 2.
    selector->search("z");
    EXPECT_EQ(directory_->texts, (std::vector<std::string>{"a", "abc", "z"}));
    // The forgotten lookup answers while "z" is in flight: it neither shows nor ends "z".
    directory_->answer(1, {servicePerson("Abc Wrong", 2)});
    drain();
    EXPECT_EQ(selector->resultCount(), 0u);
    EXPECT_TRUE(selector->lookupInFlight());
    selector->search("zo");  // waits for "z"
    EXPECT_EQ(selector->pendingSearchText(), "zo");
    // Ending "z" does two things: its one person is shown, and the waiting "zo" goes out as the
    // fourth lookup.
    directory_->answer(2, {servicePerson("Zed Zoo", 3)});
    drain();
    ASSERT_EQ(selector->resultCount(), 1u);
    EXPECT_EQ((*selector->results())[0].name, "Zed Zoo");
    EXPECT_EQ(directory_->texts.back(), "zo");
}

TEST_F(ServiceUserSelectorTest, SilentLookupEndsAfterThirtySeconds) {
    // The virtual clock has to be in place before the search starts, so that its time limit runs
    // on the time moved by advance().
    platform::Clock::useVirtual(platform::Date::now());
    const auto selector = make();
    selector->search("silent");
    selector->search("next");
    // At 29 seconds the limit has not passed and "next" still waits. Two more make 31, which is
    // beyond it.
    platform::RunLoop::main().advance(29);
    EXPECT_EQ(directory_->texts.size(), 1u);
    platform::RunLoop::main().advance(2);
    drain();
    // The silent lookup counts as failed; the pending text goes out.
    EXPECT_EQ(directory_->texts, (std::vector<std::string>{"silent", "next"}));
    EXPECT_EQ(selector->resultCount(), 0u);
    // Its reply, should it still come, is ignored.
    directory_->answer(0, {servicePerson("Late", 9)});
    drain();
    EXPECT_EQ(selector->resultCount(), 0u);
    EXPECT_TRUE(selector->lookupInFlight());
    // The clock is switched through a static call, so it would stay virtual for the tests that
    // follow.
    platform::Clock::useReal();
}

TEST_F(ServiceUserSelectorTest, FilterRowsAndDuplicates) {
    // A result of 1 keeps the person and 0 drops it. Of the three people returned, the one with
    // user id 0 goes and two rows remain.
    const auto selector = make(F2PersonageBlockFilter::filterWithBlock([](const MSG::cPersonage& p) {
        return p.uuid.value != 0 ? 1 : 0;
    }));
    selector->search("b");
    directory_->answer(0, {servicePerson("Bob Stone", 5001, "BSTONE"), servicePerson("No User", 0), servicePerson("Bea Lee", 5002)});
    drain();
    ASSERT_EQ(selector->resultCount(), 2u);
    auto table = platform::ui::TableView::create();
    const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(
        selector->cellForRow(*table, platform::ui::IndexPath::forRow(0, 0)));
    EXPECT_EQ(cell->titleLabel()->text(), "BOB STONE");
    EXPECT_EQ(cell->subtitleLabel()->text(), "BSTONE");
    EXPECT_EQ(cell->subSubtitleLabel()->text(), "Quarry");
    EXPECT_EQ(cell->uuid, 5001);
    // Removing 5001 leaves one row, and the ids still shown are what comes back.
    EXPECT_EQ(*selector->deDup(*table, {5001}), std::vector<std::uint32_t>{5002});
    EXPECT_EQ(selector->displayName(), "People");
    // A failed lookup with a filter: an empty list.
    selector->search("c");
    // A null list stands for failure. With a filter set, the selector must still hold a list, only
    // an empty one, and the rows for "b" must be gone.
    directory_->callbacks.at(1)(nullptr);
    drain();
    ASSERT_NE(selector->results(), nullptr);
    EXPECT_EQ(selector->resultCount(), 0u);
}

}  // namespace
