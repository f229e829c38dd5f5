/*
 * Checks that a search finds exactly the items whose current text holds the words, under different
 * index definitions, in both indexing modes and after older files are opened. The tests register
 * definitions, change items through server events or local edits, then search with path lists that
 * repeat those definitions. In background mode they search straight after writing, without
 * waiting, so a search has to account for words not yet indexed. Some tests also query the index
 * tables through the same database, to see what merging, draining and rewriting leave behind.
 */
#include "tests/datacore/QueueStoreTestSupport.h"

#include "src/datacore/TarvoQ/Index/ItemWords.h"

namespace queue_store_test {

// ---- Automatic index and search --------------------------------------------------------------

struct QueueSearchCase {
    const char* name;
    std::vector<std::string> definitions;  // header definitions
    // A path finds words when it repeats the text of a registered definition: "alias:i" finds
    // nothing while "alias:u" is the one registered.
    std::vector<std::string> paths;
    // From 1 upwards this is the length a search word needs before it may match as a prefix; a
    // shorter one has to equal the stored word.
    int prefixMinimum;  // 0: exact mode
    std::string text;
    std::vector<std::string> ids;
};

// Gives "w0" to "w149", more than the 101 words that the c option keeps, so the last one kept is
// "w100".
std::string queueManyWords() {
    std::string words;
    for (int i = 0; i < 150; ++i) words += "w" + std::to_string(i) + " ";
    return words;
}

TEST_F(QueueStoreTest, SearchFollowsTheDefinitionsOptionsAndThePrefixMinimum) {
    // The items are stored once, before any definition exists. Each case below registers its own
    // definitions, so its words come from indexing items already stored.
    store_->applyServerEvents({
        queueAdd("1", R"({"alias":"Quick Brown","tags":["red","green"],"body":"the lazy dog, jumps!"})"),
        queueAdd("2", R"({"alias":"quick silver","tags":["green","blue"],"name":"Internationalization"})"),
        queueAdd("3", R"({"many":")" + queueManyWords() + R"(","alias":7})"),
        queueAdd("4", "not json at all"),
        queueAdd("5", R"({"alias":)" + std::string(5000, '[')),  // too deep for the JSON reader: no words
    });
    // Some rows need a second look. With x both spellings are cut to "Internatio" and so match.
    // "laz" has three letters: under a minimum of 4 it must equal a word, under 3 it finds "lazy".
    // "quick silver" finds item 2 although alias:u keeps the value as one unsplit word, because
    // the whole text is tried as well as its parts.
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
        // addAutoIndex() is called with nine definitions; the places a case does not fill stay
        // empty, so definitions of the case before do not linger.
        std::vector<std::string> d(9);
        std::copy(c.definitions.begin(), c.definitions.end(), d.begin());
        store_->addAutoIndex(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]);
        Store::SearchPathList paths = c.prefixMinimum == 0
                                          ? Store::SearchPathList(Store::SearchPathList::SearchMode::Exact)
                                          : Store::SearchPathList(c.prefixMinimum);
        // The paths are added after the mode is chosen, since the constructor decides between
        // exact and prefix matching for the whole list.
        for (const auto& p : c.paths) paths.add(Store::SearchPath(p));
        EXPECT_EQ(queueIds(store_->indexSearch(paths, c.text)), c.ids);
    }
}

TEST_F(QueueStoreTest, ContentSearchFollowsChangesAndDeletionsInBothIndexingModes) {
    for (const bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "in the background");
        // Each mode starts from an emptied store, so the second turn cannot pass on words the
        // first one left.
        store_->reset();
        store_->synchronousIndexing(synchronous);
        store_->addAutoIndex("subject:iu");
        store_->addAutoIndexContent("body", ":iu");
        Store::SearchPathList paths(3);
        // The second path names the content kind "body" and has no field before the colon: the
        // words come from the content's whole text, not from a JSON member.
        paths.add(Store::SearchPath("subject:iu")).add(Store::SearchPath(":iu", "body"));

        store_->applyServerEvents({queueAdd("10", R"({"subject":"Quarterly"})", {{"body", "Dividend raised today"}}),
                                   queueAdd("11", R"({"subject":"Lunch"})", {{"body", "dividends and lunch"}})});
        // Item "10" holds the word itself and "11" holds "dividends", found as a prefix. In the
        // background turn nothing waits between the write and this search, so it must see the new
        // items regardless.
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "dividend")), (std::vector<std::string>{"10", "11"}));
        // Words may come from different paths of the same item: "11" has "lunch" in its subject
        // and "dividends" in its body. "10" lacks "lunch", so one item remains.
        EXPECT_EQ(store_->indexMatch(paths, "lunch dividend")->size(), 1u);

        // The new body replaces the words of the old one, and "10" goes altogether, which leaves
        // no item with "dividend".
        store_->addOrUpdateContent("11", "body", "nothing here", false);
        store_->applyServerEvents({queueErase("10")});
        EXPECT_TRUE(store_->indexSearch(paths, "dividend").empty());
        store_->applyLocalEdits({queueAdd("12", R"({"subject":"dividend news"})")});
        // "DIV" has three letters, just enough for a prefix under the minimum of 3, and finds the
        // item that came through a local edit.
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "DIV")), (std::vector<std::string>{"12"}));
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "di")), (std::vector<std::string>{}));  // below the minimum

        auto lunch = store_->indexMatch(paths, "lunch");
        // Matches can be narrowed in place: "lunch" from the subject of "11" is intersected with
        // "nothing" from its new body, and the cursor then lists what is left.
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
        std::map<std::string, int> colour;  // item id -> the colour word in its subject, -1 erased
        const auto subject = [](int c) { return R"({"subject":"shade)" + std::to_string(c) + R"( common"})"; };
        // The 150 writes fall on 90 ids, "1000" to "1089", so from i = 90 on they return to items
        // that already have words, often in another segment. Each call is a transaction of its
        // own.
        for (int i = 0; i < 150; ++i) {
            const std::string id = std::to_string(1000 + i % 90);  // later rounds change earlier items
            // Erases and rewrites mix across rounds. "1010" is erased at i = 10 and comes back at
            // i = 100 with shade0, while "1008" is written at i = 8 with shade3 and erased at i =
            // 98.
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
            // The map runs in the order of its keys, and the ids all have four digits, so the
            // expected list is in the order the search returns.
            for (const auto& [id, held] : colour)
                if (held == c) expected.push_back(id);
            EXPECT_EQ(queueIds(store_->indexSearch(paths, "shade" + std::to_string(c))), expected) << c;
        }
        std::size_t live = 0;
        // The comparison counts as 1 or 0, so this adds up the items that are not erased.
        for (const auto& [id, held] : colour) live += held >= 0;
        EXPECT_EQ(store_->indexMatch(paths, "COMMON")->size(), live);
        auto segments = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM store_word_segments");
        ASSERT_TRUE(segments.step());
        // Without merging, the 150 transactions would leave far more segments than this limit
        // allows.
        EXPECT_LT(segments.integer(0), 16);  // merged, not one per transaction
        // Nothing left behind by a merge, and no item keeps words it lost.
        auto orphans = Tarvo::Sql::Sql(database_).prepare(
            "SELECT COUNT(*) FROM store_postings WHERE segment NOT IN (SELECT segment FROM store_word_segments)");
        ASSERT_TRUE(orphans.step());
        EXPECT_EQ(orphans.integer(0), 0);
        // One row for each live item: an erased item that kept its row, or a live one that lost
        // it, would change the count.
        auto items = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM store_item_word_ids");
        ASSERT_TRUE(items.step());
        EXPECT_EQ(items.integer(0), static_cast<std::int64_t>(live));
    }
}

// The background indexing gives way to each arriving page part-way through its batch; whatever
// the interleaving, every item ends indexed once, with the words of its last form.
TEST_F(QueueStoreTest, PagesArrivingWhileTheBackgroundIndexesLeaveAWholeIndex) {
    store_->synchronousIndexing(false);
    store_->addAutoIndex("subject:iu");
    // Exact matching matters for the page words: as a prefix, "page1" would also find "page10" to
    // "page19".
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("subject:iu"));
    constexpr int kPages = 30, kPerPage = 200;
    for (int page = 0; page < kPages; ++page) {
        std::vector<Store::Event> events;
        for (int i = 0; i < kPerPage; ++i) {
            // Every third page rewrites the page before it: words move while they are indexed.
            const int item = (page % 3 == 2 ? page - 1 : page) * kPerPage + i;
            // Page 2, for example, computes its items from page 1, so items 100200 to 100399
            // change from "page1" to "page2" while the first form may still be waiting or half
            // indexed.
            events.push_back(queueAdd(std::to_string(100000 + item),
                                      R"({"subject":"common page)" + std::to_string(page) + R"("})"));
        }
        store_->applyServerEvents(events);
    }
    int distinctItems = 0;
    // In each group of three pages the first keeps its 200 items, the second loses them all to the
    // third, and the third holds the second's. Of the 30 pages 20 bring new ids, so "common" must
    // be found in 4000 items.
    for (int page = 0; page < kPages; ++page) {
        const bool rewritten = page % 3 == 1;  // its items now hold the next page's word
        const bool writer = page % 3 == 2;     // wrote no items of its own
        distinctItems += writer ? 0 : kPerPage;
        EXPECT_EQ(store_->indexMatch(paths, "page" + std::to_string(page))->size(),
                  rewritten ? 0u : static_cast<std::size_t>(kPerPage))
            << page;
    }
    EXPECT_EQ(store_->indexMatch(paths, "common")->size(), static_cast<std::size_t>(distinctItems));
    // The searches above needed a complete index, so no item may still be waiting by now.
    auto pending = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM store_index_pending");
    ASSERT_TRUE(pending.step());
    EXPECT_EQ(pending.integer(0), 0);
    // The indexing's own commits skip the sync; the connection is left syncing every page's commit.
    auto synchronous = Tarvo::Sql::Sql(database_).prepare("PRAGMA synchronous");
    // SQLite keeps this setting for each connection, so it is read through the store's own
    // database; another connection would report its own value.
    ASSERT_TRUE(synchronous.step());
    EXPECT_EQ(synchronous.integer(0), 2);  // FULL
}

// Ids that are prefixes of one another, or share all but a byte, sit next to each other in a
// word's list; they must come back whole and leave it one by one, whichever segment holds them.
TEST_F(QueueStoreTest, IdsThatArePrefixesOfEachOtherKeepTheirOwnWords) {
    store_->synchronousIndexing(true);
    store_->addAutoIndex("subject:iu");
    // The list includes an id with a NUL at its end, which differs from "A" by length alone, and
    // one of 300 bytes, whose length does not fit in a single byte.
    const std::vector<std::string> ids = {"A", "A0", "A00", "A01", std::string("A\0", 2), "B", std::string(300, 'A')};
    for (std::size_t i = 0; i < ids.size(); ++i)  // one transaction each: the lists span segments
        store_->applyServerEvents({queueAdd(ids[i], R"({"subject":"shared own)" + std::to_string(i) + R"("})")});
    // One id leaves the word by a change and one by an erase, both from the middle of the run of
    // ids that start with "A".
    store_->applyServerEvents({queueAdd("A0", R"({"subject":"other"})"), queueErase("A01")});
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("subject:iu"));
    std::vector<std::string> expected = {"A", "A00", std::string("A\0", 2), std::string(300, 'A'), "B"};
    // std::string compares bytes as unsigned values, which is the store's id order: "A", "A" with
    // NUL, "A00", the 300 letters, then "B".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "shared")), expected);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        const bool gone = ids[i] == "A0" || ids[i] == "A01";
        // Each item also has a word nobody else has, so an id mixed up with its neighbour shows
        // here even if the shared list looks right.
        EXPECT_EQ(queueIds(store_->indexSearch(paths, "own" + std::to_string(i))),
                  gone ? std::vector<std::string>{} : std::vector<std::string>{ids[i]});
    }
    // The changed item is still in the index under its new word; it lost the old ones and nothing
    // more.
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "other")), (std::vector<std::string>{"A0"}));
}

TEST_F(QueueStoreTest, AFileWithTheOlderSingleIndexTableIsIndexedAnew) {
    store_->synchronousIndexing(true);
    store_->addAutoIndex("subject:iu");
    // The words are first written in the present tables. The statements below drop those and leave
    // one old table, whose word STALE does not occur in the text of item "1".
    store_->applyServerEvents({queueAdd("1", R"({"subject":"alpha"})"), queueAdd("2", R"({"subject":"beta"})")});
    // What an older file holds: its words in one table of another shape.
    Tarvo::Sql::Sql(database_).execute(
        "DROP TABLE store_postings; DROP TABLE store_word_segments; DROP TABLE store_item_word_ids;"
        " DROP TABLE store_vocabulary;"
        "CREATE TABLE store_index (definition_id INTEGER NOT NULL, word TEXT NOT NULL, id TEXT NOT NULL,"
        " PRIMARY KEY (definition_id, word, id)) WITHOUT ROWID;"
        "INSERT INTO store_index VALUES (1, 'STALE', '1')");
    // The definition is not registered again after this, so it must come from the file, and the
    // words must be built anew from the stored items.
    open();
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("subject:iu"));
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "alpha")), (std::vector<std::string>{"1"}));
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "beta")), (std::vector<std::string>{"2"}));
    // The search upper-cases "stale" to the planted word, so a hit would mean that rows of the old
    // table had been carried over.
    EXPECT_TRUE(store_->indexSearch(paths, "stale").empty());
    auto old = Tarvo::Sql::Sql(database_).prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'store_index'");
    ASSERT_TRUE(old.step());
    // The old table must be gone after the open, not merely ignored.
    EXPECT_EQ(old.integer(0), 0);
}

// A file whose items' words are kept as text (the form before word numbers): it is rewritten once
// at the open and then searches and follows changes as a file written in the new form does.
TEST_F(QueueStoreTest, AFileWithItemsWordsAsTextIsNumberedOnceAndKeepsSearchingAndUpdating) {
    store_->synchronousIndexing(true);
    store_->addAutoIndex("subject:iu");
    store_->addAutoIndexContent("body", ":iu");
    // "common" and "river" are each shared by items 1 and 2, while "alpha", "beta", "gamma" and
    // "stone" belong to one item. This lets the later checks tell a lost word from one that was
    // rightly kept.
    store_->applyServerEvents({queueAdd("1", R"({"subject":"alpha common"})", {{"body", "river"}}),
                               queueAdd("2", R"({"subject":"beta common"})", {{"body", "river stone"}}),
                               queueAdd("3", R"({"subject":"gamma"})")});
    {
        // The older form, from what the new one holds: each item's words as (definition, text).
        Tarvo::Sql::Sql sql(database_);
        // Maps each word number back to its definition and text, because the item rows hold
        // numbers and the older form needs the words themselves.
        std::map<std::int64_t, Tarvo::Q::Index::Word> vocabulary;
        for (auto select = sql.prepare("SELECT word_id, definition_id, word FROM store_vocabulary"); select.step();)
            vocabulary[select.integer(0)] = {select.integer(1), select.text(2)};
        sql.execute("CREATE TABLE store_item_words (id TEXT PRIMARY KEY NOT NULL, words BLOB NOT NULL) WITHOUT ROWID");
        auto insert = sql.prepare("INSERT INTO store_item_words (id, words) VALUES (?, ?)");
        for (auto select = sql.prepare("SELECT id, word_ids FROM store_item_word_ids"); select.step();) {
            std::vector<Tarvo::Q::Index::Word> words;
            // at() throws on a number missing from the vocabulary, so a gap stops the test instead
            // of putting an empty word in the older table.
            for (const auto id : Tarvo::Q::Index::ItemWordIds::decode(select.blob(1)))
                words.push_back(vocabulary.at(id));
            // Word numbers need not follow the order of definition and text, so the list is put in
            // that order before it is encoded.
            std::sort(words.begin(), words.end());
            // SQLite refuses new bindings on a statement that has been stepped and not reset, and
            // this one is run once for each item.
            insert.reset();
            insert.bind(1, Tarvo::Sql::bind(select.text(0)))
                .bind(2, Tarvo::Sql::bind(Tarvo::Q::Index::ItemWords::encode(words)))
                .run();
        }
        // With both tables gone the words of the items exist as text alone, as in an older file.
        // The postings stay and still refer to the numbers, so the rewrite has to give words the
        // numbers that match them.
        sql.execute("DROP TABLE store_item_word_ids; DROP TABLE store_vocabulary");
    }
    // The first column of a query's first row.
    const auto count = [](Tarvo::Sql::Statement statement) { return statement.step() ? statement.integer(0) : -1; };
    // Looks up database_ at each call, since open() replaces it on each turn of the loop below.
    const auto sql = [this] { return Tarvo::Sql::Sql(database_); };
    Store::SearchPathList subjects(Store::SearchPathList::SearchMode::Exact);
    Store::SearchPathList bodies(Store::SearchPathList::SearchMode::Exact);
    subjects.add(Store::SearchPath("subject:iu"));
    bodies.add(Store::SearchPath(":iu", "body"));
    using Ids = std::vector<std::string>;
    // The two turns build on each other and their order matters. The first open does the rewrite
    // and then changes the items; the second opens the result, so it expects 2 item rows where the
    // first saw 3, and it makes no changes.
    for (const bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "in the background");
        open();
        store_->synchronousIndexing(synchronous);
        EXPECT_EQ(count(sql().prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'store_item_words'")), 0);
        EXPECT_EQ(count(sql().prepare("SELECT COUNT(*) FROM store_item_word_ids")), synchronous ? 3 : 2);
        // Numbered, not indexed anew.
        EXPECT_EQ(count(sql().prepare("SELECT COUNT(*) FROM store_index_pending")), 0);
        if (synchronous) {
            // These searches run before any item changes, so they rest on the postings written
            // earlier and the numbers given at the open.
            EXPECT_EQ(queueIds(store_->indexSearch(subjects, "common")), (Ids{"1", "2"}));
            EXPECT_EQ(queueIds(store_->indexSearch(subjects, "gamma")), (Ids{"3"}));
            EXPECT_EQ(queueIds(store_->indexSearch(bodies, "river")), (Ids{"1", "2"}));
            // Each item loses exactly the words it held in the older form.
            store_->applyServerEvents({queueAdd("1", R"({"subject":"delta common"})"), queueErase("2")});
        }
        // The second open finds nothing to rewrite and answers the same.
        EXPECT_TRUE(store_->indexSearch(subjects, "alpha").empty());
        EXPECT_TRUE(store_->indexSearch(subjects, "beta").empty());
        EXPECT_TRUE(store_->indexSearch(bodies, "stone").empty());
        EXPECT_EQ(queueIds(store_->indexSearch(subjects, "common")), (Ids{"1"}));
        EXPECT_EQ(queueIds(store_->indexSearch(subjects, "delta")), (Ids{"1"}));
        // The event for "1" replaced its subject and brought no body, so "river" must still find
        // it, while "2" took its own "river" and "stone" along.
        EXPECT_EQ(queueIds(store_->indexSearch(bodies, "river")), (Ids{"1"}));
        EXPECT_EQ(count(sql().prepare("SELECT COUNT(*) FROM store_item_word_ids")), 2);
    }
}

TEST_F(QueueStoreTest, ANewOrChangedDefinitionIndexesStoredItemsAndSurvivesAReopen) {
    store_->applyServerEvents({queueAdd("1", R"({"alias":"alpha"})"), queueAdd("2", R"({"alias":"beta"})")});
    Store::SearchPathList paths(Store::SearchPathList::SearchMode::Exact);
    paths.add(Store::SearchPath("alias:iu"));
    // No definition is registered yet, so the path finds nothing although the item is stored.
    EXPECT_TRUE(store_->indexSearch(paths, "alpha").empty());
    store_->addAutoIndex("alias:iu");
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "alpha")), (std::vector<std::string>{"1"}));

    open();
    // Nothing registers the definition after the reopen; it and the words come from the file, and
    // "BETA" matches because the u option ignores case.
    EXPECT_EQ(queueIds(store_->indexSearch(paths, "BETA")), (std::vector<std::string>{"2"}));
    store_->addAutoIndex("alias:i");  // changed: the old words go
    // The search still asks for "alias:iu", which "alias:i" has replaced, so words kept from the
    // former definition would show up here.
    EXPECT_TRUE(store_->indexSearch(paths, "beta").empty());
}

}  // namespace queue_store_test
