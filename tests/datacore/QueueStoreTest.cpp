/*
 * Exercises the queue store against a real SQLite file in a scratch folder: batches of add and
 * erase events go in, and item lists, contents, listeners, word searches and resync notices are
 * checked coming out. The fixture owns a database, the metadata built on it and the store built on
 * both, and its open() can replace all three in mid-test to play a restart. Small helpers build
 * events and drain cursors into id vectors, so comparisons check order as well as membership. The
 * crash test works in two processes: a child commits batches until it is killed, then the parent
 * opens the child's file and counts what survived.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "testing/support/ChildTest.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

using Tarvo::Q::Store;
using Event = Store::Event;

// Shared by the fixture and the crash child: the parent can read the file its child wrote only
// because both open it with the same 32-byte key.
const std::string kQueueStoreKey(32, '\x3c');

// Contents are pairs of content name and text, such as {"body", "text"}; left out, the event
// carries an enrichment only.
Event queueAdd(std::string id, std::string enrichment, std::vector<std::pair<std::string, std::string>> contents = {}) {
    return Event{Event::Kind::AddOrUpdate, std::move(id), std::move(enrichment), std::move(contents)};
}

Event queueErase(std::string id) { return Event{Event::Kind::Erase, std::move(id), {}, {}}; }

// Drains the cursor in its own order and keeps that order, so a test that compares the result also
// checks sorting. next() must succeed before id() is read, the first time included.
std::vector<std::string> queueIds(Tarvo::Q::ItemCursor cursor) {
    std::vector<std::string> ids;
    while (cursor.next()) ids.push_back(cursor.id());
    return ids;
}

// Same as above for the cursor type that searches return; the overload lets tests treat lists and
// search results alike.
std::vector<std::string> queueIds(Tarvo::Q::IdCursor cursor) {
    std::vector<std::string> ids;
    while (cursor.next()) ids.push_back(cursor.id());
    return ids;
}

class QueueStoreTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown, so the files opened in between live
        // entirely within its set-up and tear-down.
        DataCoreTest::SetUp();
        open();
    }

    void TearDown() override {
        // Background indexing done before the folder goes; a later run then finds nothing to do.
        if (store_) store_->synchronousIndexing(true);
        // Released in the reverse order of creation: the store was made from the other two, and
        // the metadata from the database.
        store_.reset();
        meta_.reset();
        database_.reset();
        DataCoreTest::TearDown();
    }

    // Opens (or opens again) the queue file, as a restart does.
    void open(const std::filesystem::path& path = {}) {
        // The old handles go before the file is opened again; otherwise the new database would be
        // created while the old one still had the same file open. Listeners belong to the store
        // object, so a test has to connect them again after this, whereas index definitions come
        // back from the file.
        store_.reset();
        meta_.reset();
        database_.reset();
        // Without a path the same scratch file is used each time, which is what makes a second
        // open() find the data of the first.
        database_ = Tarvo::Sql::SqliteSeeFactory::create((path.empty() ? scratch("queue.sqlite") : path).string(),
                                                         kQueueStoreKey, false);
        meta_ = Tarvo::Q::MetaData::create(database_);
        store_ = Store::create(database_, meta_);
    }

    std::shared_ptr<Tarvo::Sql::Database> database_;
    std::shared_ptr<Tarvo::Q::MetaData> meta_;
    std::shared_ptr<Store> store_;
};

// What the listeners heard, and whether each saw the change already stored.
struct QueueHeard {
    // One entry per call in the order the calls came, so a single comparison covers order,
    // arguments and duplicates.
    std::vector<std::string> lines;
    // Both flags start true and are only ever combined with &=, so one bad call leaves them false
    // for good.
    bool allStoredFirst = true;
    bool allOnApplyingThread = true;
};

// Two batches cover the reported and the silent events. Of the five events in the second, two
// reach a listener: "404" was never stored, "pinned" is held back by the predicate and the last
// has no id. Each batch ends with a single "done".
TEST_F(QueueStoreTest, ServerEventsCallEachListenerOnceAfterTheChangeIsStored) {
    QueueHeard heard;
    const auto applying = std::this_thread::get_id();
    // Reads the store from inside the callback, on the thread that is applying. Listeners must
    // therefore be called when the new value is already readable and the store accepts calls from
    // that thread.
    store_->connectOnAddOrUpdate([&](const std::string& id, const std::string& original, const std::string& now) {
        std::string stored;
        heard.allStoredFirst &= store_->fetchEnrichment(id, stored) && stored == now;
        heard.allOnApplyingThread &= std::this_thread::get_id() == applying;
        heard.lines.push_back("put " + id + " [" + original + "] -> [" + now + "]");
    });
    store_->connectOnErase([&](const std::string& id, const std::string& original) {
        // "100" was stored with a body, so this also checks that the content has gone along with
        // the enrichment by the time the listener runs.
        heard.allStoredFirst &= !store_->hasEnrichment(id) && !store_->hasContent(id, "body");
        heard.lines.push_back("erase " + id + " [" + original + "]");
    });
    store_->connectOnContentDone([&] { heard.lines.push_back("done"); });

    store_->applyServerEvents({queueAdd("1", "one"), queueAdd("100", "hundred", {{"body", "text"}}),
                               queueAdd("A", "a"), queueAdd("A00", "a00")});
    // The second argument is asked about an id and answers true to leave that item alone.
    store_->applyServerEvents(
        {queueAdd("1", "one'"), queueErase("100"), queueErase("404"), queueAdd("pinned", "x"), queueAdd("", "no id")},
        [](const std::string& id) { return id == "pinned"; });

    const std::vector<std::string> expected{
        "put 1 [] -> [one]",       "put 100 [] -> [hundred]", "put A [] -> [a]", "put A00 [] -> [a00]", "done",
        "put 1 [one] -> [one']",   "erase 100 [hundred]",     "done"};
    EXPECT_EQ(heard.lines, expected);
    EXPECT_TRUE(heard.allStoredFirst);
    EXPECT_TRUE(heard.allOnApplyingThread);
    EXPECT_EQ(store_->count(), 3);  // "1", "A" and "A00" are three items; "pinned" was skipped
    // The ids that exist come back in the order they were asked for, not in id order: "A00" stays
    // ahead of "1".
    EXPECT_EQ(store_->hasEnrichment(std::vector<std::string>{"A00", "pinned", "1", "100"}),
              (std::vector<std::string>{"A00", "1"}));

    // A replaced listener is the only one called; an empty one is removed.
    int replaced = 0;
    store_->connectOnContentDone([&] { ++replaced; });
    store_->connectOnAddOrUpdate({});
    store_->applyServerEvents({queueAdd("2", "two")});
    EXPECT_EQ(replaced, 1);
    // Unchanged, because the add listener was removed and the recording "done" listener was
    // replaced.
    EXPECT_EQ(heard.lines.size(), expected.size());
}

// A local edit pins its items and then waits for the file: one that was not pinned yet when the
// batch asked must land after the batch, never under it (its optimistic form would be lost).
TEST_F(QueueStoreTest, ALocalEditNotPinnedWhenABatchAskedLandsAfterTheBatch) {
    // The outcome tells the order of the two writes: "local" remains only if the edit came second.
    // Had it slipped in under the batch, "server new" would have overwritten it.
    store_->applyServerEvents({queueAdd("7", "server old")});
    std::thread editor;
    std::atomic<bool> edited{false};
    // The predicate doubles as a hook that runs while the batch is in progress, which is where the
    // competing edit is started. The batch holds one event on purpose: a second call would assign
    // to a std::thread that is still joinable, and that terminates the process.
    store_->applyServerEvents({queueAdd("7", "server new")}, [&](const std::string&) {
        editor = std::thread([&] {
            store_->applyLocalEdits({queueAdd("7", "local")});
            edited = true;
        });
        // The edit cannot get the file while the batch holds it; give it the chance to show
        // that it could.
        for (int i = 0; i < 50 && !edited; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Answers "not pinned", so the batch goes on to write its own value. In the expected case
        // the loop above has run its full 50 rounds of 2 ms, since the edit is still waiting.
        return false;
    });
    // Joined before the read, so the edit has finished, and before the std::thread is destroyed,
    // which would terminate the process if it were still joinable.
    editor.join();
    std::string enrichment;
    ASSERT_TRUE(store_->fetchEnrichment("7", enrichment));
    EXPECT_EQ(enrichment, "local");
}

// A step records the item before and after one event. Four events give three steps, as erasing an
// id that is not stored changes nothing and leaves no step.
TEST_F(QueueStoreTest, LocalEditsCallNoListenerAndHandBackTheirSteps) {
    store_->applyServerEvents({queueAdd("7", "seven")});
    int calls = 0;
    // Connected only after the server batch that stores "7", so the counter speaks for the local
    // edits alone. The generic lambda accepts whatever arguments the listener is given.
    store_->connectOnAddOrUpdate([&](auto&&...) { ++calls; });
    store_->connectOnErase([&](auto&&...) { ++calls; });
    store_->connectOnContentDone([&] { ++calls; });

    const auto steps = store_->applyLocalEdits({queueAdd("7", "seven'"), queueAdd("8", "eight"), queueErase("7"),
                                                queueErase("missing")});
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{steps[0].id, steps[0].oldEnrichment, steps[0].newEnrichment}),
              (std::vector<std::string>{"7", "seven", "seven'"}));
    EXPECT_EQ(steps[1].oldEnrichment, "");
    EXPECT_TRUE(steps[2].erased);
    // The old value is the one left by the first event of this same batch, not the "seven" that
    // was stored before it: events see the effect of those ahead of them.
    EXPECT_EQ(steps[2].oldEnrichment, "seven'");
    EXPECT_EQ(queueIds(store_->list()), (std::vector<std::string>{"8"}));
}

TEST_F(QueueStoreTest, ListsInIdOrderFromAStartAndByIds) {
    // Byte order: "1" < "100" < "2" < "3" < "30" < "4".
    store_->applyServerEvents({queueAdd("3", "c"), queueAdd("1", "a"), queueAdd("30", "d"), queueAdd("100", "b"),
                               queueAdd("4", "e"), queueAdd("2", "x")});
    // The start id itself is left out of the result, and ids come nearest to the start first: from
    // "3", older gives "2", "100", "1". An empty start means the newest end when going older and
    // the oldest end when going newer.
    struct Case {
        std::string start;
        bool older;
        int count;
        std::vector<std::string> ids;
    };
    // The counts 0 and -5 stand for the default limit, far above the six items here, so those rows
    // return all that lies on their side. The start need not be a stored id: nothing sorts below
    // "0", hence the empty last row.
    const Case cases[] = {
        {"", true, 2, {"4", "30"}},
        {"", false, 2, {"1", "100"}},
        {"3", true, 0, {"2", "100", "1"}},
        {"3", false, 1, {"30"}},
        {"100", false, -5, {"2", "3", "30", "4"}},
        {"0", true, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start + (c.older ? " older " : " newer ") + std::to_string(c.count));
        EXPECT_EQ(queueIds(store_->list(c.start, c.older, c.count)), c.ids);
    }
    EXPECT_EQ(queueIds(store_->list()), (std::vector<std::string>{"1", "100", "2", "3", "30", "4"}));
    auto one = store_->list("100");
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.enrichment(), "b");
    // The id must match whole; "1" and "100" are stored, yet "10" finds neither.
    EXPECT_TRUE(store_->list("10").empty());
    // For a list of ids the flag picks descending or ascending id order. The order of the request
    // has no influence, and the unknown "nope" is dropped without an error.
    EXPECT_EQ(queueIds(store_->list({"4", "nope", "1", "30"}, true)), (std::vector<std::string>{"4", "30", "1"}));
    EXPECT_EQ(queueIds(store_->list({"4", "nope", "1", "30"}, false)), (std::vector<std::string>{"1", "30", "4"}));
}

// With 150 items stored, the default of 100 and the explicit 120 both differ from "everything", so
// a limit that was ignored would show.
TEST_F(QueueStoreTest, ACountBelowOneMeansAHundred) {
    std::vector<Event> events;
    for (int i = 0; i < 150; ++i) events.push_back(queueAdd("id" + std::to_string(1000 + i), "e"));
    store_->applyServerEvents(events);
    EXPECT_EQ(store_->list("", true, 0).size(), 100u);
    EXPECT_EQ(store_->list("", true, -1).size(), 100u);
    EXPECT_EQ(store_->list("", true, 120).size(), 120u);
}

TEST_F(QueueStoreTest, ContentsNeedTheirHeaderUnlessForcedAndGoWithTheItem) {
    std::string text;
    // The last argument forces the write. Without it, content for an item that has no enrichment
    // is refused: the call returns false and stores nothing.
    EXPECT_FALSE(store_->addOrUpdateContent("5", "body", "early", false));
    EXPECT_FALSE(store_->hasContent("5", "body"));
    EXPECT_TRUE(store_->addOrUpdateContent("5", "body", "forced", true));
    ASSERT_TRUE(store_->fetchContent("5", "body", text));
    EXPECT_EQ(text, "forced");

    // This item has its header, so the unforced calls below are accepted. Deleting by empty text
    // also returns true.
    store_->applyServerEvents({queueAdd("6", "six", {{"body", "hello"}, {"BackfilledBefore", "true"}})});
    EXPECT_TRUE(store_->addOrUpdateContent("6", "body", "hello again", false));
    ASSERT_TRUE(store_->fetchContent("6", "body", text));
    EXPECT_EQ(text, "hello again");
    EXPECT_TRUE(store_->addOrUpdateContent("6", "BackfilledBefore", "", false));  // empty text deletes
    EXPECT_FALSE(store_->hasContent("6", "BackfilledBefore"));

    store_->eraseContentsWithoutHeader();  // "5" has no header
    EXPECT_FALSE(store_->hasContent("5", "body"));
    EXPECT_TRUE(store_->hasContent("6", "body"));
    // Erasing the item takes its contents too; no separate content event is needed.
    store_->applyServerEvents({queueErase("6")});
    EXPECT_FALSE(store_->hasContent("6", "body"));
}

// ---- Automatic index and search --------------------------------------------------------------

struct QueueSearchCase {
    const char* name;
    // At most nine entries, because the test copies them into the nine arguments of addAutoIndex.
    std::vector<std::string> definitions;  // header definitions
    std::vector<std::string> paths;
    int prefixMinimum;  // 0: exact mode
    std::string text;
    // Expected result in the order the search returns it, which is ascending id order.
    std::vector<std::string> ids;
};

// Builds "w0 w1 ... w149 ". Numbering from zero puts "w100" at the 101st place and "w101" at the
// 102nd, right on either side of the word limit the search cases check.
std::string queueManyWords() {
    std::string words;
    for (int i = 0; i < 150; ++i) words += "w" + std::to_string(i) + " ";
    return words;
}

TEST_F(QueueStoreTest, SearchFollowsTheDefinitionsOptionsAndThePrefixMinimum) {
    // The last two items cannot be read as JSON but share a transaction with the good ones. They
    // have to be stored without failing the batch, and they simply turn up in no search.
    store_->applyServerEvents({
        queueAdd("1", R"({"alias":"Quick Brown","tags":["red","green"],"body":"the lazy dog, jumps!"})"),
        queueAdd("2", R"({"alias":"quick silver","tags":["green","blue"],"name":"Internationalization"})"),
        queueAdd("3", R"({"many":")" + queueManyWords() + R"(","alias":7})"),
        queueAdd("4", "not json at all"),
        queueAdd("5", R"({"alias":)" + std::string(5000, '[')),  // too deep for the JSON reader: no words
    });
    // Several rows differ from a neighbour in one letter or number, so that the option alone
    // explains the result. With x both "Internationalization" and the query "Internationalisation"
    // shrink to "Internatio" and match; without it they differ. For "green", w accepts item "1"
    // (red, green), while wf looks at its first element and leaves only item "2". "quick silver"
    // finds item "2" under alias:u because the whole text is tried as well as its separate words.
    const std::vector<QueueSearchCase> cases = {
        {"whole value, upper-cased, as prefix", {"alias:u"}, {"alias:u"}, 1, "quick", {"1", "2"}},
        {"whole value, exact", {"alias:u"}, {"alias:u"}, 0, "quick brown", {"1"}},
        {"whole value, case kept", {"alias"}, {"alias"}, 1, "quick", {"2"}},
        {"upper-case switched off again", {"alias:uU"}, {"alias:uU"}, 1, "quick", {"2"}},
        {"a number is its text", {"alias"}, {"alias"}, 0, "7", {"3"}},
        {"split, case kept", {"alias:i"}, {"alias:i"}, 1, "brown", {}},
        {"split, case kept, found", {"alias:i"}, {"alias:i"}, 1, "Brown", {"1"}},
        {"every word must match", {"alias:iu"}, {"alias:iu"}, 1, "brown QUICK", {"1"}},
        {"one word missing", {"alias:iu"}, {"alias:iu"}, 1, "brown silver", {}},
        {"words across definitions", {"alias:iu", "body:iu"}, {"alias:iu", "body:iu"}, 1, "quick lazy", {"1"}},
        {"or the whole text", {"alias:u", "body:iu"}, {"alias:u", "body:iu"}, 1, "quick silver", {"2"}},
        {"array elements", {"tags:w"}, {"tags:w"}, 0, "green", {"1", "2"}},
        {"array without w", {"tags"}, {"tags"}, 0, "green", {}},
        {"first element only", {"tags:wf"}, {"tags:wf"}, 0, "green", {"2"}},
        {"below the prefix minimum only equal", {"body:i"}, {"body:i"}, 4, "laz", {}},
        {"at the prefix minimum a prefix", {"body:i"}, {"body:i"}, 3, "laz", {"1"}},
        {"punctuation splits", {"body:i"}, {"body:i"}, 0, "jumps", {"1"}},
        {"cut to ten", {"name:ix"}, {"name:ix"}, 0, "Internationalisation", {"2"}},
        {"not cut", {"name:i"}, {"name:i"}, 0, "Internationalisation", {}},
        {"at most 101 words", {"many:ic"}, {"many:ic"}, 0, "w100", {"3"}},
        {"the 102nd word is not kept", {"many:ic"}, {"many:ic"}, 0, "w101", {}},
        {"all words without c", {"many:i"}, {"many:i"}, 0, "w149", {"3"}},
        {"an unregistered path finds nothing", {"alias:u"}, {"alias:i"}, 1, "quick", {}},
        {"an empty text finds nothing", {"alias:iu"}, {"alias:iu"}, 1, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> d(9);
        std::copy(c.definitions.begin(), c.definitions.end(), d.begin());
        // Registering replaces the previous row's set instead of adding to it. The row with an
        // unregistered path depends on that: alias:i was registered by earlier rows and would
        // still find "quick" in item "2" if it had stayed.
        store_->addAutoIndex(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]);
        // Zero is the table's own mark for exact mode and is never passed on as a prefix length.
        Store::SearchPathList paths = c.prefixMinimum == 0
                                          ? Store::SearchPathList(Store::SearchPathList::SearchMode::Exact)
                                          : Store::SearchPathList(c.prefixMinimum);
        for (const auto& p : c.paths) paths.add(Store::SearchPath(p));
        EXPECT_EQ(queueIds(store_->indexSearch(paths, c.text)), c.ids);
    }
}

TEST_F(QueueStoreTest, ContentSearchFollowsChangesAndDeletionsInBothIndexingModes) {
    for (const bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "in the background");
        // Each round starts from an emptied store, with the mode chosen and the definitions
        // registered again before anything is written.
        store_->reset();
        store_->synchronousIndexing(synchronous);
        store_->addAutoIndex("subject:iu");
        // Nothing stands before the colon, so the text of the content itself is split into words
        // instead of a field inside it. The search path below must give the same options and the
        // same content name.
        store_->addAutoIndexContent("body", ":iu");
        Store::SearchPathList paths(3);
        paths.add(Store::SearchPath("subject:iu")).add(Store::SearchPath(":iu", "body"));

        store_->applyServerEvents({queueAdd("10", R"({"subject":"Quarterly"})", {{"body", "Dividend raised today"}}),
                                   queueAdd("11", R"({"subject":"Lunch"})", {{"body", "dividends and lunch"}})});
        // Asked straight after the write in both modes, so a search has to take in words still
        // waiting for the background. Item "11" matches by prefix: its body says "dividends".
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "dividend")), (std::vector<std::string>{"10", "11"}));
        // Only "11" has both words, one in the subject and one in the body; an item's words count
        // together across header and content paths.
        EXPECT_EQ(store_->indexMatch(paths, "lunch dividend")->size(), 1u);

        // Replacing the text must remove its old words, and erasing "10" must remove the rest, so
        // nothing is left for "dividend" to find.
        store_->addOrUpdateContent("11", "body", "nothing here", false);
        store_->applyServerEvents({queueErase("10")});
        EXPECT_TRUE(store_->indexSearch(paths, "dividend").empty());
        store_->applyLocalEdits({queueAdd("12", R"({"subject":"dividend news"})")});
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "DIV")), (std::vector<std::string>{"12"}));
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "di")), (std::vector<std::string>{}));  // below the minimum

        auto lunch = store_->indexMatch(paths, "lunch");
        // Narrows the left set in place, and that set is then turned into a cursor. "lunch" still
        // comes from the subject of "11", "nothing" from its replaced body.
        lunch->intersectWith(store_->indexMatch(paths, "nothing"));
        EXPECT_EQ(queueIds(store_->cursor(lunch)), (std::vector<std::string>{"11"}));
    }
}

// Every small transaction writes words of its own; merging them must keep every live word once and
// no word of a changed or erased item, whichever segment held it.
TEST_F(QueueStoreTest, ManySmallWritesMergeAndSearchStillFollowsEveryChange) {
    for (const bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "in the background");
        store_->reset();
        store_->synchronousIndexing(synchronous);
        store_->addAutoIndex("subject:iu");
        Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
        paths.add(Store::SearchPath("subject:iu"));
        // The model the index is compared with. All ids have four digits, so the map's order is
        // the store's byte order and the expected ids need no sorting.
        std::map<std::string, int> colour;  // item id -> the colour word in its subject, -1 erased
        const auto subject = [](int c) { return R"({"subject":"shade)" + std::to_string(c) + R"( common"})"; };
        for (int i = 0; i < 150; ++i) {
            const std::string id = std::to_string(1000 + i % 90);  // later rounds change earlier items
            // Round 10 erases "1010" before it was ever stored, whereas round 98 erases "1008",
            // which round 8 stored. Both kinds have to leave the index consistent.
            if (i % 11 == 10) {
                store_->applyServerEvents({queueErase(id)});
                colour[id] = -1;
            } else {
                store_->applyServerEvents({queueAdd(id, subject(i % 5))});
                colour[id] = i % 5;
            }
            if (i % 37 == 0) store_->indexMatch(paths, "common");  // the background catches up now and then
        }
        for (int c = 0; c < 5; ++c) {
            std::vector<std::string> expected;
            for (const auto& [id, held] : colour)
                if (held == c) expected.push_back(id);
            EXPECT_EQ(queueIds(store_->indexSearch(paths, "shade" + std::to_string(c))), expected) << c;
        }
        // Each stored subject contains "common", so its match set must be exactly as large as the
        // number of items not erased. An erased item that lingered or a live one that got lost
        // would change the size.
        std::size_t live = 0;
        for (const auto& [id, held] : colour) live += held >= 0;
        EXPECT_EQ(store_->indexMatch(paths, "COMMON")->size(), live);
        // Looks at the index tables directly, because leftovers of a merge could stay hidden from
        // a search.
        auto segments = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM store_word_segments");
        ASSERT_TRUE(segments.step());
        EXPECT_LT(segments.integer(0), 16);  // merged, not one per transaction
        // Nothing left behind by a merge, and no item keeps words it lost.
        auto orphans = Tarvo::Sql::Sql(database_).prepare(
            "SELECT COUNT(*) FROM store_postings WHERE segment NOT IN (SELECT segment FROM store_word_segments)");
        ASSERT_TRUE(orphans.step());
        EXPECT_EQ(orphans.integer(0), 0);
        auto items = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM store_item_words");
        ASSERT_TRUE(items.step());
        // One row per live item: an erased item must take its row with it, and an item written
        // twice must not have two.
        EXPECT_EQ(items.integer(0), static_cast<std::int64_t>(live));
    }
}

// Ids that are prefixes of one another, or share all but a byte, sit next to each other in a
// word's list; they must come back whole and leave it one by one, whichever segment holds them.
TEST_F(QueueStoreTest, IdsThatArePrefixesOfEachOtherKeepTheirOwnWords) {
    // Synchronous, so each transaction below writes its words at once instead of leaving them to
    // be gathered into one later write.
    store_->synchronousIndexing(true);
    store_->addAutoIndex("subject:iu");
    // The explicit length keeps the zero byte, which a plain literal would end at. The 300-byte id
    // has a length that does not fit in a single byte.
    const std::vector<std::string> ids = {"A", "A0", "A00", "A01", std::string("A\0", 2), "B", std::string(300, 'A')};
    for (std::size_t i = 0; i < ids.size(); ++i)  // one transaction each: the lists span segments
        store_->applyServerEvents({queueAdd(ids[i], R"({"subject":"shared own)" + std::to_string(i) + R"("})")});
    // "A0" loses both its words by a change and "A01" by an erase, while their close neighbours
    // "A" and "A00" have to keep theirs.
    store_->applyServerEvents({queueAdd("A0", R"({"subject":"other"})"), queueErase("A01")});
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("subject:iu"));
    std::vector<std::string> expected = {"A", "A00", std::string("A\0", 2), std::string(300, 'A'), "B"};
    // std::string compares as unsigned bytes, the order the search uses: "A", "A" with the zero
    // byte, "A00", the 300 letters, "B".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "shared")), expected);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        const bool gone = ids[i] == "A0" || ids[i] == "A01";
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "own" + std::to_string(i))),
                  gone ? std::vector<std::string>{} : std::vector<std::string>{ids[i]});
    }
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "other")), (std::vector<std::string>{"A0"}));
}

TEST_F(QueueStoreTest, AFileWithTheOlderSingleIndexTableIsIndexedAnew) {
    // The words must already be in the tables when those are dropped below; background work still
    // pending could otherwise get mixed up with the altered layout.
    store_->synchronousIndexing(true);
    store_->addAutoIndex("subject:iu");
    store_->applyServerEvents({queueAdd("1", R"({"subject":"alpha"})"), queueAdd("2", R"({"subject":"beta"})")});
    // What an older file holds: its words in one table of another shape.
    Tarvo::Sql::Sql(database_).execute(
        "DROP TABLE store_postings; DROP TABLE store_word_segments; DROP TABLE store_item_words;"
        "CREATE TABLE store_index (definition_id INTEGER NOT NULL, word TEXT NOT NULL, id TEXT NOT NULL,"
        " PRIMARY KEY (definition_id, word, id)) WITHOUT ROWID;"
        "INSERT INTO store_index VALUES (1, 'STALE', '1')");
    // The conversion happens by opening alone. The definition is not registered again here, so the
    // new words must come from the stored items and the definition kept in the file.
    open();
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("subject:iu"));
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "alpha")), (std::vector<std::string>{"1"}));
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "beta")), (std::vector<std::string>{"2"}));
    // The planted row is upper-case, as the u option stores words and looks them up. Had the old
    // rows been carried over, this search would find item "1".
    EXPECT_TRUE(store_->indexSearch(paths, "stale").empty());
    auto old = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'store_index'");
    ASSERT_TRUE(old.step());
    EXPECT_EQ(old.integer(0), 0);
}

TEST_F(QueueStoreTest, ANewOrChangedDefinitionIndexesStoredItemsAndSurvivesAReopen) {
    // Stored before any definition exists, so the first search finds nothing and addAutoIndex has
    // to go through the items already there.
    store_->applyServerEvents({queueAdd("1", R"({"alias":"alpha"})"), queueAdd("2", R"({"alias":"beta"})")});
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("alias:iu"));
    EXPECT_TRUE(store_->indexSearch(paths, "alpha").empty());
    store_->addAutoIndex("alias:iu");
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "alpha")), (std::vector<std::string>{"1"}));

    // No definition is added after this, so the next search works only if the definition and its
    // words were kept in the file.
    open();
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "BETA")), (std::vector<std::string>{"2"}));
    store_->addAutoIndex("alias:i");  // changed: the old words go
    EXPECT_TRUE(store_->indexSearch(paths, "beta").empty());
}

// ---- Reset and reawaken ----------------------------------------------------------------------

TEST_F(QueueStoreTest, ResetEmptiesEverythingAndTellsTheResyncListener) {
    store_->addAutoIndex("a:i");
    store_->applyServerEvents({queueAdd("1", R"({"a":"word"})", {{"body", "b"}})});
    // Metadata written through a separate object, to show that a reset clears the sync position
    // kept beside the items as well as the items.
    meta_->set(Tarvo::Q::MetaData::kBackfillKey, "x");
    std::vector<Store::ResyncReason> reasons;
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });

    store_->reset();
    EXPECT_EQ(reasons, (std::vector<Store::ResyncReason>{Store::ResyncReason::Reset}));
    EXPECT_EQ(store_->count(), 0);
    EXPECT_FALSE(store_->hasContent("1", "body"));
    std::string ignored;
    EXPECT_FALSE(meta_->get(Tarvo::Q::MetaData::kBackfillKey, ignored));
    EXPECT_TRUE(store_->indexSearch(Store::SearchPathList().add(Store::SearchPath("a:i")), "word").empty());

    // With a listener connected the notice is delivered during the call, and no pending mark may
    // remain; a leftover would repeat it after the next start.
    store_->reawaken();
    EXPECT_EQ(reasons.back(), Store::ResyncReason::Reawakened);
    EXPECT_FALSE(meta_->get(Tarvo::Q::MetaData::kPendingResyncKey, ignored));
}

TEST_F(QueueStoreTest, AReawakenHeardByNoListenerIsDeliveredOnceAfterARestart) {
    // No listener is connected yet, so the notice has to be written to the file to outlive the
    // reopen. Connecting then delivers it at once, inside connectOnResync, and uses it up: neither
    // the second listener nor the one after another restart hears it.
    store_->reawaken();
    open();
    std::vector<Store::ResyncReason> reasons;
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });
    EXPECT_EQ(reasons, (std::vector<Store::ResyncReason>{Store::ResyncReason::Reawakened}));
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });
    open();
    store_->connectOnResync([&](Store::ResyncReason reason) { reasons.push_back(reason); });
    EXPECT_EQ(reasons.size(), 1u);
}

// ---- A crash in the middle of applying ------------------------------------------------------

constexpr const char* kQueueCrashChildPath = "KXA_QSTORE_CHILD_PATH";
// Used by the child to write and by the parent to count, so a batch that was only partly stored
// shows as a number other than 40.
constexpr int kQueueCrashBatchSize = 40;

// The child: applies batches (each its own transaction) until it is killed, printing the number of
// every batch it has committed.
TEST(QueueStoreCrashChild, AppliesBatchesUntilKilled) {
    // The parent sets this variable for the child it starts. In an ordinary run it is absent, and
    // the test skips instead of looping until killed.
    const char* path = std::getenv(kQueueCrashChildPath);
    if (!path) GTEST_SKIP() << "run by QueueStoreTest.ACrashMidSyncLosesNothingCommitted only";
    auto database = Tarvo::Sql::SqliteSeeFactory::create(path, kQueueStoreKey, true);
    auto store = Store::create(database, Tarvo::Q::MetaData::create(database));
    // The parent never registers this definition; its searches rely on finding it in the file.
    store->addAutoIndex("n:i");
    for (int batch = 0; batch < 1000000; ++batch) {
        std::vector<Event> events;
        for (int i = 0; i < kQueueCrashBatchSize; ++i)
            events.push_back(queueAdd("b" + std::to_string(batch) + "-" + std::to_string(i),
                                      R"({"n":"batch)" + std::to_string(batch) + R"("})",
                                      {{"body", std::string(200, 'x')}}));
        store->applyServerEvents(events);
        // Printed only once applyServerEvents has returned, so a printed number promises a
        // committed batch. std::endl matters: it flushes, whereas text still in the buffer would
        // be lost to SIGKILL.
        std::cout << "committed " << batch << std::endl;
    }
    ADD_FAILURE() << "not killed";
}

TEST_F(QueueStoreTest, ACrashMidSyncLosesNothingCommitted) {
    // Closes the file opened by SetUp before another process is started; an open SQLite connection
    // must not be carried across a fork.
    store_.reset();
    meta_.reset();
    database_.reset();
    const auto path = scratch("crash.sqlite");
    const auto output = scratch("child.log");

    const pid_t child = testing_support::spawnChildTest("QueueStoreCrashChild.AppliesBatchesUntilKilled",
                                                        {std::string(kQueueCrashChildPath) + "=" + path.string()}, output);
    // Has to stop the test here: kill() with -1 would signal every process the user is allowed to
    // signal.
    ASSERT_GT(child, 0);

    const auto readOutput = [&] { return testing_support::readTextFile(output); };
    // Wait (on a condition, with a limit) until the child is well into its batches.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The newline in the pattern means that the whole line has arrived. If the time runs out the
    // child is killed all the same, and the checks on the log below fail the test.
    while (readOutput().find("committed 10\n") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // polls the condition
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string log = readOutput();
    // True only if a signal ended the child. One that skipped or failed exits by itself, and then
    // its log is shown instead of drawing conclusions from its file.
    ASSERT_TRUE(WIFSIGNALED(status)) << log;
    const auto last = log.rfind("committed ");
    ASSERT_NE(last, std::string::npos) << log;
    // "committed " has ten characters, so the number starts there; stoi stops at the line end.
    const int lastCommitted = std::stoi(log.substr(last + 10));
    ASSERT_GE(lastCommitted, 10);

    // The first open since the kill. SQLite discards a transaction that was cut off, so what is
    // read from here on is committed data.
    open(path);
    Tarvo::Sql::Sql sql(database_);
    std::string integrity;
    sql << "PRAGMA integrity_check" << Tarvo::Sql::EndMarker;
    sql >> integrity;
    EXPECT_EQ(integrity, "ok");

    std::map<int, int> perBatch;
    // list() without arguments is not held to the default of a hundred: batches 0 to 10 alone make
    // 440 items.
    for (auto cursor = store_->list(); cursor.next();) {
        const std::string& id = cursor.id();
        // Takes the batch number out of the id: in "b12-3" the dash is at 3, so two characters
        // from position 1 give "12".
        ++perBatch[std::stoi(id.substr(1, id.find('-') - 1))];
        EXPECT_TRUE(store_->hasContent(id, "body")) << id;
    }
    // The lookup creates a zero for a batch that is absent, so a lost one is reported as 0 against
    // 40. The loop after it also covers a batch that was committed but not yet printed, which must
    // be complete too.
    for (int batch = 0; batch <= lastCommitted; ++batch) EXPECT_EQ(perBatch[batch], kQueueCrashBatchSize) << batch;
    for (const auto& [batch, items] : perBatch) EXPECT_EQ(items, kQueueCrashBatchSize) << batch;
    // Batches 0 to lastCommitted are one more than that number, and the unprinted one makes two:
    // after "committed 10" there can be 12 at most.
    EXPECT_LE(perBatch.size(), static_cast<std::size_t>(lastCommitted) + 2);  // at most one more, unprinted
    // Words the child left for background indexing are indexed after the reopen.
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    // Exact mode is needed for the counts: as a prefix, "batch1" would also match "batch10" and
    // return more than its 40 items.
    paths.add(Store::SearchPath("n:i"));
    for (const auto& [batch, items] : perBatch)
        EXPECT_EQ(store_->indexSearch(paths, "batch" + std::to_string(batch)).size(),
                  static_cast<std::size_t>(kQueueCrashBatchSize));
}

}  // namespace
