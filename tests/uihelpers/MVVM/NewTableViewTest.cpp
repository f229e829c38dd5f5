/*
 * Binds a table view to a small list model and checks that changes announced by the model, from a
 * background thread too, end up in the cells. The model alters its items under a lock and then
 * tells its listeners, either about one row alone or about a batch framed by a begin and an end
 * call; the table turns these calls into row updates. Further tests cover replacing the model, a
 * view factory that decides selection and header heights, and the themed look. The last two
 * exercise the model's listener table by itself.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/app/Device.h"
#include "src/uihelpers/MVVM/F2NewTableView.h"
#include "src/uihelpers/MVVM/NSIndexPathF2NewTableViewAdditions.h"
#include "src/uihelpers/core/Collection/F2ListModelBase.h"
#include "testing/harness/ScreenHarness.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

// The description is the text that ends up in a cell, so the tests can compare plain strings.
class Item : public platform::Object {
public:
    explicit Item(std::string text) : text_(std::move(text)) {}
    std::string description() const override { return text_; }

private:
    std::string text_;
};

F2ListItem item(const std::string& text) { return std::make_shared<Item>(text); }

// One section of items; changes are made under a lock and announced as the model's batches.
class Rows : public F2ListModelBase {
public:
    explicit Rows(std::vector<std::string> texts) {
        for (auto& t : texts) items_.push_back(item(t));
    }
    std::uint64_t numberOfSections() const override { return 1; }
    std::uint64_t numberOfItemsInSection(std::uint64_t) const override {
        // The lock is needed in the readers too: a worker thread may be changing the items while
        // the main thread asks for them.
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    F2ListItem itemAtPosition(F2ListPosition p) const override {
        std::lock_guard lock(mutex_);
        // A row past the end throws std::out_of_range here instead of reading beyond the vector.
        return items_.at(p.row);
    }
    // Renames a row and tells of it alone, outside any batch.
    void rename(std::size_t row, const std::string& text) {
        F2ListItem renamed = item(text);
        {
            // The lock covers the change alone and is released before listeners are told. A
            // listener may ask the model for items from inside the call, and taking this
            // non-recursive mutex twice on one thread would hang.
            std::lock_guard lock(mutex_);
            items_.at(row) = renamed;
        }
        enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelUpdated(*this, renamed, {0, row}); });
    }
    // Deletes row 0, inserts "new" at row 1, moves the (old) last row to the top, in one batch.
    void reshuffle() {
        // The begin call goes out before any item changes, so listeners hear of the batch while
        // the model still has its old contents.
        enumerateListenersUsingBlock([this](F2ListModelListener& l) { l.listModelWillBeginChanges(*this); });
        F2ListItem removed, moved;
        std::size_t oldLast;
        {
            std::lock_guard lock(mutex_);
            // The position in the old list, noted before anything is erased. The method needs at
            // least two items, since the first and the last are taken out separately.
            oldLast = items_.size() - 1;
            removed = items_.front();
            moved = items_.back();
            // From a, b, c, d the steps give b, c, d, then b, c, then d, b, c, and at last d, new,
            // b, c.
            items_.erase(items_.begin());
            items_.pop_back();
            items_.insert(items_.begin(), moved);
            items_.insert(items_.begin() + 1, item("new"));
        }
        // Deletions and the start of a move are given in old positions, insertions and the end of
        // a move in new ones. For four items: delete 0, move 3 to 0, insert at 1.
        enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelDeleted(*this, removed, {0, 0}); });
        enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelMoved(*this, moved, {0, oldLast}, {0, 0}); });
        enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelInserted(*this, items_[1], {0, 1}); });
        enumerateListenersUsingBlock([this](F2ListModelListener& l) { l.listModelDidEndChanges(*this); });
    }

private:
    mutable std::mutex mutex_;
    std::vector<F2ListItem> items_;
};

// Reads the texts from the cells, not from the model, so it shows what the table has really
// applied. It needs a cell for each row of section 0, which the short lists here provide.
std::vector<std::string> shown(F2NewTableView& table) {
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < table.numberOfRows(0); ++row) texts.push_back(table.cellForRow(IndexPath::forRow(row, 0))->textLabel()->text());
    return texts;
}

// Refuses selection for one particular text and gives header heights of 30 or 12, so the number
// tells whether a title was passed.
class SelectiveFactory : public F2NewTableViewViewFactory {
public:
    std::string reuseIdentifierForCellAtIndexPath(const IndexPath&) override { return "c"; }
    void configureCell(TableViewCell& cell, const F2ListItem& item, const IndexPath&) override { cell.textLabel()->setText(item->description()); }
    std::optional<bool> canSelectItem(const F2ListItem& item, const IndexPath&) override { return item->description() != "locked"; }
    bool hasHeaderHeights() const override { return true; }
    double heightForHeaderInSection(std::size_t, const std::optional<std::string>& title) override { return title ? 30 : 12; }
};

}  // namespace

TEST(F2NewTableView, BackgroundBatchIsAppliedOnMainAndShowsTheModel) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto table = F2NewTableView::create(Rect(0, 0, 320, 480));
    harness.show(table);
    auto model = std::make_shared<Rows>(std::vector<std::string>{"a", "b", "c", "d"});
    table->setModel(model);
    EXPECT_EQ(shown(*table), (std::vector<std::string>{"a", "b", "c", "d"}));

    bool finished = false;
    std::thread worker([&] {
        model->reshuffle();
        finished = true;
    });
    // The wait turns the main run loop instead of joining at once, so that work handed over to the
    // main thread can run. It gives up after 10 seconds.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return finished; }, 10));
    worker.join();
    EXPECT_EQ(shown(*table), (std::vector<std::string>{"d", "new", "b", "c"}));

    auto other = std::make_shared<Rows>(std::vector<std::string>{"x", "y"});
    table->setModel(other);
    // Setting another model must also take the table off the old model's listener list.
    EXPECT_EQ(model->listenerCount(), 0u);
    model->reshuffle();  // no longer reaches the table
    EXPECT_EQ(shown(*table), (std::vector<std::string>{"x", "y"}));

    // Swapped in the middle of a batch: the table is not left inside it.
    table->setModel(model);
    // Calls the table directly and leaves out the matching end call, so the next line replaces the
    // model while a batch is open.
    table->listModelWillBeginChanges(*model);
    table->setModel(other);
    // On x, y the batch deletes x, moves y to the top and inserts the new row after it. The result
    // appears only if the table treats this as a fresh batch.
    other->reshuffle();
    EXPECT_EQ(shown(*table), (std::vector<std::string>{"y", "new"}));
}

TEST(F2NewTableView, ARowUpdatedAloneIsShownAgainAtOnce) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto table = F2NewTableView::create(Rect(0, 0, 320, 480));
    harness.show(table);
    auto model = std::make_shared<Rows>(std::vector<std::string>{"a", "b"});
    table->setModel(model);
    EXPECT_EQ(shown(*table), (std::vector<std::string>{"a", "b"}));
    model->rename(1, "b2");  // outside any batch: at once
    // Read without pumping the harness in between, which is what makes the update immediate.
    EXPECT_EQ(shown(*table), (std::vector<std::string>{"a", "b2"}));
}

TEST(F2NewTableView, FactoryDecidesSelectionAndHeaderHeights) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto table = F2NewTableView::create(Rect(0, 0, 320, 480));
    harness.show(table);
    table->setModel(std::make_shared<Rows>(std::vector<std::string>{"open", "locked"}));
    // Without a factory the table denies having header heights; once a factory says it has them,
    // the answer changes.
    EXPECT_FALSE(table->responds(TableViewOperation::HeightForHeader));
    std::vector<std::string> selected;
    table->setOnRowSelected([&](const F2NewTableViewRowSelectedEvent& e) { selected.push_back(e.item->description()); });
    table->setViewFactory(std::make_shared<SelectiveFactory>());
    EXPECT_TRUE(table->responds(TableViewOperation::HeightForHeader));
    EXPECT_EQ(table->heightForHeader(*table, 0), 12.0);  // no titles: none passed
    // Rebuilds the cells through the factory, which was attached after the model had already been
    // loaded.
    table->reloadData();
    harness.pump();
    // The refused row is tapped first; had it been reported, the list would hold two entries.
    harness.tap("locked");
    harness.tap("open");
    EXPECT_EQ(selected, (std::vector<std::string>{"open"}));
    ASSERT_TRUE(table->onRowSelected());
    table->setOnRowSelected(nullptr);  // nobody listening: a tap tells no one
    EXPECT_FALSE(table->onRowSelected());
    harness.tap("open");
    EXPECT_EQ(selected, (std::vector<std::string>{"open"}));
    EXPECT_EQ(table->cellForRow(IndexPath::forRow(1, 0))->selectionStyle(), TableViewCellSelectionStyle::None);
    EXPECT_EQ(NSStringFromF2ListPosition(F2ListPositionMake(2, 5)), "{section: 2, row: 5}");
    // The argument order flips: the list position names section 2 then row 5, while the index path
    // is made from row first and section second.
    EXPECT_EQ(NSIndexPathF2NewTableViewAdditions::mwIndexPathFromHumbleListPosition(F2ListPositionMake(2, 5)),
              IndexPath::forRow(5, 2));
}

// A list-bound table looks as every themed table does, on both idioms.
TEST(F2NewTableView, TakesTheThemedTablesDarkLook) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        const bool pad = options.idiom == platform::Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(options);
        // A plain themed table serves as the reference, so the colours are compared with the theme
        // and not with constants.
        auto themed = F2TableView::create(Rect(0, 0, 320, 480));
        auto table = F2NewTableView::create(Rect(0, 0, 320, 480));
        table->setModel(std::make_shared<Rows>(std::vector<std::string>{"Apple", "Banana", "Cherry"}));
        harness.show(table);
        EXPECT_EQ(table->backgroundColor(), themed->backgroundColor());
        EXPECT_EQ(table->separatorColor(), themed->separatorColor());
        EXPECT_EQ(table->sectionHeaderHeight(), 20);
        EXPECT_EQ(table->cellBackgroundColor, themed->cellBackgroundColor);
        EXPECT_EQ(table->cellBackgroundColorSelected, themed->cellBackgroundColorSelected);
        // The comparison above would also hold if both colours were unset; this rules that out.
        EXPECT_TRUE(table->cellBackgroundColor);
        harness.savePng(pad ? "new-table-view-pad" : "new-table-view-phone");
    }
}

TEST(F2ListModelBase, ListenerMayRemoveItselfInsideANotification) {
    struct SelfRemover : F2ListModelListener {
        F2ListModelBase* model = nullptr;
        // A strong reference to itself, needed because removal takes a shared pointer. It forms a
        // cycle that the test has to break.
        std::shared_ptr<F2ListModelListener> self;
        int calls = 0;
        void listModelWillBeginChanges(F2ListModel&) override {
            ++calls;
            model->removeListener(self);
        }
    };
    Rows model({});
    auto a = std::make_shared<SelfRemover>();
    a->model = &model;
    a->self = a;
    auto b = std::make_shared<SelfRemover>();
    b->model = &model;
    b->self = b;
    model.addListener(a);
    // Added twice on purpose: the listener must still be called once in the first round, and the
    // second round must reach nobody.
    model.addListener(a);
    model.addListener(b);
    model.enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelWillBeginChanges(model); });
    model.enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelWillBeginChanges(model); });
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
    // Breaks the cycles; otherwise neither listener would be freed.
    a->self.reset();
    b->self.reset();
}

TEST(F2ListModelBase, TheListenerTableCanBeTakenAndPutBack) {
    struct Counter : F2ListModelListener {
        int calls = 0;
        void listModelWillBeginChanges(F2ListModel&) override { ++calls; }
    };
    Rows model({});
    auto a = std::make_shared<Counter>();
    model.addListener(a);
    auto announce = [&] { model.enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelWillBeginChanges(model); }); };
    // A copy of the table, so emptying the model's own list below leaves it intact. Its entries
    // are weak and have to be locked before use.
    const auto table = model.listeners();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].lock(), a);
    // With an empty table the announcement reaches nobody; putting the copy back makes the same
    // listener hear the next one.
    model.setListeners({});
    announce();
    EXPECT_EQ(a->calls, 0);
    model.setListeners(table);
    announce();
    EXPECT_EQ(a->calls, 1);
}
