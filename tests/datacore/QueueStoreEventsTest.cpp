// The queue store: server events and local edits, listing, contents.
#include "tests/datacore/QueueStoreTestSupport.h"

namespace queue_store_test {

TEST_F(QueueStoreTest, ServerEventsCallEachListenerOnceAfterTheChangeIsStored) {
    // The listeners write down what they hear in one list, so a single comparison checks the
    // calls, their texts and their order across both batches.
    QueueHeard heard;
    const auto applying = std::this_thread::get_id();
    store_->connectOnAddOrUpdate([&](const std::string& id, const std::string& original, const std::string& now) {
        std::string stored;
        // The listener reads the store from inside the call, so a notification sent ahead of the
        // write would find the old text. The &= keeps a failure from one call through all later
        // ones.
        heard.allStoredFirst &= store_->fetchEnrichment(id, stored) && stored == now;
        heard.allOnApplyingThread &= std::this_thread::get_id() == applying;
        heard.lines.push_back("put " + id + " [" + original + "] -> [" + now + "]");
    });
    store_->connectOnErase([&](const std::string& id, const std::string& original) {
        // An erase has to have taken the contents as well by the time it is announced; "100" is
        // stored with a body for this check.
        heard.allStoredFirst &= !store_->hasEnrichment(id) && !store_->hasContent(id, "body");
        heard.lines.push_back("erase " + id + " [" + original + "]");
    });
    store_->connectOnContentDone([&] { heard.lines.push_back("done"); });

    store_->applyServerEvents({queueAdd("1", "one"), queueAdd("100", "hundred", {{"body", "text"}}),
                               queueAdd("A", "a"), queueAdd("A00", "a00")});
    // Of these five events two are heard. "404" is not stored, so its erase changes nothing; the
    // predicate skips "pinned"; the event with an empty id is dropped. "done" still comes once for
    // the batch.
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
    // The answer follows the order of the ids asked for, not the store's own: "A00" stays ahead of
    // "1", and the two that are not stored fall out.
    EXPECT_EQ(store_->hasEnrichment(std::vector<std::string>{"A00", "pinned", "1", "100"}),
              (std::vector<std::string>{"A00", "1"}));

    // A replaced listener is the only one called; an empty one is removed.
    int replaced = 0;
    store_->connectOnContentDone([&] { ++replaced; });
    store_->connectOnAddOrUpdate({});
    store_->applyServerEvents({queueAdd("2", "two")});
    EXPECT_EQ(replaced, 1);
    // The put listener is gone and "done" goes to the counter, so storing "2" adds no line to the
    // old record.
    EXPECT_EQ(heard.lines.size(), expected.size());
}

// Two holders of one queue (the mail engine's outbox and the message store's) each hear every
// change: the connected listeners first, then each further set in the order added.
TEST_F(QueueStoreTest, FurtherListenerSetsHearEveryChangeBesidesTheConnectedOnes) {
    std::vector<std::string> heard;
    // The generic trailing parameters let a listener ignore the texts it has no need of.
    store_->connectOnAddOrUpdate([&](const std::string& id, auto&&...) { heard.push_back("engine put " + id); });
    store_->connectOnContentDone([&] { heard.push_back("engine done"); });
    // Members are given by name and an empty function stands for no interest in that event. The
    // returned id is what removeListeners() needs later.
    const auto first = store_->addListeners({
        .addOrUpdate = [&](const std::string& id, auto&&...) { heard.push_back("store put " + id); },
        .addOrUpdateParsed = {},
        .erase = [&](const std::string& id, auto&&...) { heard.push_back("store erase " + id); },
        .resync = [&](Tarvo::Q::Store::ResyncReason reason) { heard.push_back("store resync " + std::to_string(static_cast<int>(reason))); },
        .contentDone = [&] { heard.push_back("store done"); },
    });
    // This set asks for contentDone alone, so its lines show its place in the order: after the
    // connected listener and after the first set.
    const auto second = store_->addListeners(
        {.addOrUpdate = {}, .addOrUpdateParsed = {}, .erase = {}, .resync = {},
         .contentDone = [&] { heard.push_back("third done"); }});
    store_->applyServerEvents({queueAdd("1", "one")});
    store_->applyServerEvents({queueErase("1")});
    // Replacing the connected listener leaves the further sets alone; a removed set hears no more.
    store_->connectOnAddOrUpdate({});
    // From here "third done" must not appear again, while the first set goes on hearing puts and
    // the reset.
    store_->removeListeners(second);
    store_->applyServerEvents({queueAdd("2", "two")});
    store_->reset();
    store_->removeListeners(first);
    store_->applyServerEvents({queueAdd("3", "three")});
    // Line by line, the third group is the batch with "2", where the connected put listener is
    // already gone. The reset then yields one resync line and no "done". The last "engine done"
    // belongs to "3", stored after both further sets were removed.
    const std::vector<std::string> expected{
        "engine put 1", "store put 1", "engine done", "store done", "third done",
        "store erase 1", "engine done", "store done", "third done",
        "store put 2", "engine done", "store done",
        "store resync " + std::to_string(static_cast<int>(Tarvo::Q::Store::ResyncReason::Reset)),
        "engine done"};
    EXPECT_EQ(heard, expected);
}

// A holder that wants the enrichment's object gets the one the word index read, so it need not
// parse the text again; where the store read none it gets null and the text. The object is each
// holder's own: one that moves it out takes nothing from the next.
TEST_F(QueueStoreTest, AParsedListenerGetsTheObjectTheIndexReadOrNull) {
    // The parsed field says whether the second batch of a row should hand the listener an object;
    // the other fields set up the indexing and the text that lead to it.
    struct Case {
        const char* name;
        bool synchronous;
        bool headerDefinition;
        std::string enrichment;
        bool parsed;
    };
    // An object is expected when three things meet: indexing runs within the batch, a header
    // definition needs the JSON, and the text is a JSON object. Each of the later rows takes one
    // of these away, and the listener then gets null together with the text.
    const std::vector<Case> cases = {
        {"indexed at once", true, true, R"({"subject":"Rates","n":1})", true},
        {"not an object", true, true, R"(["subject"])", false},
        {"no JSON", true, true, "plain text", false},
        {"in the background", false, true, R"({"subject":"Rates"})", false},
        {"no definition on the enrichment", true, false, R"({"subject":"Rates"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store_->reset();
        // The mode and the definition are set after the reset and before the first event, so both
        // batches of a row run under the same conditions.
        store_->synchronousIndexing(c.synchronous);
        if (c.headerDefinition) store_->addAutoIndex("subject:iu");
        else store_->addAutoIndex("");
        std::vector<std::string> heard;
        std::vector<Json::Value> kept;
        const auto listener = [&](const std::string& itemId, const std::string& original, const std::string& enrichment,
                                  Json::Value* parsed) {
            // The object is written out before it is moved from; the second holder's line would
            // differ if the first had emptied a shared object.
            heard.push_back(itemId + "|" + original + "|" + enrichment + "|" +
                            (parsed ? Json::FastWriter().write(*parsed) : std::string("null")));
            if (parsed) kept.push_back(std::move(*parsed));
        };
        std::vector<Store::ListenersId> ids;
        // Both sets give the plain and the parsed listener. Where both are present the parsed one
        // is called in place of the other, so "text only" must not turn up among the lines.
        for (int holder = 0; holder < 2; ++holder)
            ids.push_back(store_->addListeners({
                .addOrUpdate = [&](auto&&...) { heard.push_back("text only"); },
                .addOrUpdateParsed = listener,
                .erase = {},
                .resync = {},
                .contentDone = {},
            }));
        // "first" is not JSON, so this batch passes null in each row. It also gives the second
        // batch an old text to report.
        store_->applyServerEvents({queueAdd("1", "first")});
        store_->applyServerEvents({queueAdd("1", c.enrichment)});
        for (const auto id : ids) store_->removeListeners(id);
        // Two holders times two batches make four lines: 0 and 1 belong to the first batch, 2 and
        // 3 to the second.
        ASSERT_EQ(heard.size(), 4u);
        EXPECT_EQ(heard[0], "1||first|null");
        EXPECT_EQ(heard[1], "1||first|null");
        Json::Value expected;
        // For a row without an object, expected stays a null value, and the loop over kept has
        // nothing to compare.
        if (c.parsed) Json::Reader().parse(c.enrichment, expected);
        for (const std::size_t i : {2u, 3u})
            EXPECT_EQ(heard[i], "1|first|" + c.enrichment + "|" + (c.parsed ? Json::FastWriter().write(expected) : "null"));
        EXPECT_EQ(kept.size(), c.parsed ? 2u : 0u);
        for (const auto& object : kept) EXPECT_EQ(object, expected);
        // The word index saw the same object.
        if (c.parsed) {
            // Moving the object out must not have cost the index its words. The search text
            // "rates" finds "Rates" because the u option upper-cases both sides.
            Store::SearchPathList paths;
            paths.add(Store::SearchPath("subject:iu"));
            EXPECT_EQ(store_->indexMatch(paths, "rates")->size(), 1u);
        }
    }
}

// A local edit pins its items and then waits for the file: one that was not pinned yet when the
// batch asked must land after the batch, never under it (its optimistic form would be lost).
TEST_F(QueueStoreTest, ALocalEditNotPinnedWhenABatchAskedLandsAfterTheBatch) {
    store_->applyServerEvents({queueAdd("7", "server old")});
    std::thread editor;
    std::atomic<bool> edited{false};
    // The predicate runs while the batch is being applied, which makes it the place to start a
    // competing edit. It must be asked once for the single event: assigning over a thread that is
    // still joinable would terminate the process.
    store_->applyServerEvents({queueAdd("7", "server new")}, [&](const std::string&) {
        editor = std::thread([&] {
            store_->applyLocalEdits({queueAdd("7", "local")});
            // The flag is set after applyLocalEdits() has returned, so seeing it true inside the
            // predicate would mean the edit got in under the batch.
            edited = true;
        });
        // The edit cannot get the file while the batch holds it; give it the chance to show
        // that it could.
        for (int i = 0; i < 50 && !edited; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The answer is "not pinned", so the batch goes on and stores "server new". The edit has
        // to come after that and replace it.
        return false;
    });
    // The edit may still be running when the batch returns; the text can be read once the thread
    // has ended.
    editor.join();
    std::string enrichment;
    ASSERT_TRUE(store_->fetchEnrichment("7", enrichment));
    EXPECT_EQ(enrichment, "local");
}

TEST_F(QueueStoreTest, LocalEditsCallNoListenerAndHandBackTheirSteps) {
    store_->applyServerEvents({queueAdd("7", "seven")});
    int calls = 0;
    store_->connectOnAddOrUpdate([&](auto&&...) { ++calls; });
    store_->connectOnErase([&](auto&&...) { ++calls; });
    store_->connectOnContentDone([&] { ++calls; });

    // The four events give three steps in the order of the events, since erasing "missing" changes
    // nothing. Each step records the text just before it: the erase of "7" carries "seven'", left
    // by the first edit of the same call, and not "seven".
    const auto steps = store_->applyLocalEdits({queueAdd("7", "seven'"), queueAdd("8", "eight"), queueErase("7"),
                                                queueErase("missing")});
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{steps[0].id, steps[0].oldEnrichment, steps[0].newEnrichment}),
              (std::vector<std::string>{"7", "seven", "seven'"}));
    // An empty old text is how a step shows that the item did not exist before.
    EXPECT_EQ(steps[1].oldEnrichment, "");
    EXPECT_TRUE(steps[2].erased);
    EXPECT_EQ(steps[2].oldEnrichment, "seven'");
    EXPECT_EQ(queueIds(store_->list()), (std::vector<std::string>{"8"}));
}

TEST_F(QueueStoreTest, ListsInIdOrderFromAStartAndByIds) {
    // Byte order: "1" < "100" < "2" < "3" < "30" < "4".
    store_->applyServerEvents({queueAdd("3", "c"), queueAdd("1", "a"), queueAdd("30", "d"), queueAdd("100", "b"),
                               queueAdd("4", "e"), queueAdd("2", "x")});
    // The start itself is not part of the result. With older set the list runs downwards from it,
    // otherwise upwards; an empty start means the far end in that direction.
    struct Case {
        std::string start;
        bool older;
        int count;
        std::vector<std::string> ids;
    };
    // From "3" downwards a count of 0 does not cut the list, giving "2", "100", "1". From "3"
    // upwards with a count of 1 comes "30", as it sorts before "4". Nothing lies below "0", so
    // that list is empty.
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
    // A single id is matched whole: "100" gives its one item, while "10" finds nothing although it
    // is a prefix of a stored id.
    auto one = store_->list("100");
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.enrichment(), "b");
    EXPECT_TRUE(store_->list("10").empty());
    // Ids without an item are left out, and the flag decides the order rather than the argument:
    // true gives descending ids, false ascending.
    EXPECT_EQ(queueIds(store_->list({"4", "nope", "1", "30"}, true)), (std::vector<std::string>{"4", "30", "1"}));
    EXPECT_EQ(queueIds(store_->list({"4", "nope", "1", "30"}, false)), (std::vector<std::string>{"1", "30", "4"}));
}

TEST_F(QueueStoreTest, ACountBelowOneMeansAHundred) {
    std::vector<Event> events;
    // Starting from 1000 gives all 150 ids the same length, so their byte order is also their
    // numeric order.
    for (int i = 0; i < 150; ++i) events.push_back(queueAdd("id" + std::to_string(1000 + i), "e"));
    store_->applyServerEvents(events);
    EXPECT_EQ(store_->list("", true, 0).size(), 100u);
    EXPECT_EQ(store_->list("", true, -1).size(), 100u);
    // A count above the default is honoured, so a hundred is what a missing count means and not an
    // upper limit.
    EXPECT_EQ(store_->list("", true, 120).size(), 120u);
}

TEST_F(QueueStoreTest, ContentsNeedTheirHeaderUnlessForcedAndGoWithTheItem) {
    std::string text;
    // Item "5" does not exist, so the unforced write is refused and leaves nothing behind. The
    // forced one below stores its text without creating the item.
    EXPECT_FALSE(store_->addOrUpdateContent("5", "body", "early", false));
    EXPECT_FALSE(store_->hasContent("5", "body"));
    EXPECT_TRUE(store_->addOrUpdateContent("5", "body", "forced", true));
    ASSERT_TRUE(store_->fetchContent("5", "body", text));
    EXPECT_EQ(text, "forced");

    store_->applyServerEvents({queueAdd("6", "six", {{"body", "hello"}, {"BackfilledBefore", "true"}})});
    EXPECT_TRUE(store_->addOrUpdateContent("6", "body", "hello again", false));
    ASSERT_TRUE(store_->fetchContent("6", "body", text));
    EXPECT_EQ(text, "hello again");
    // Deleting through an empty text also reports true; hasContent() is what tells the two
    // outcomes apart.
    EXPECT_TRUE(store_->addOrUpdateContent("6", "BackfilledBefore", "", false));  // empty text deletes
    EXPECT_FALSE(store_->hasContent("6", "BackfilledBefore"));

    store_->eraseContentsWithoutHeader();  // "5" has no header
    EXPECT_FALSE(store_->hasContent("5", "body"));
    EXPECT_TRUE(store_->hasContent("6", "body"));
    store_->applyServerEvents({queueErase("6")});
    EXPECT_FALSE(store_->hasContent("6", "body"));
}

}  // namespace queue_store_test
