// Segments of the word index: the merge alone, and the index on a real file through many
// transactions, checked against a plain map of words to ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/datacore/TarvoQ/Index/PostingList.h"
#include "src/datacore/TarvoQ/Index/SegmentMerger.h"
#include "src/datacore/TarvoQ/Index/WordIndex.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

using Tarvo::Q::Index::PostingList;
using Tarvo::Q::Index::SegmentMerger;
using Tarvo::Q::Index::Word;
using Tarvo::Q::Index::WordIndex;

using Segment = std::vector<std::pair<Word, std::vector<std::string>>>;

platform::Data mergeEncode(const std::vector<std::string>& ids) {
    std::vector<std::string_view> views(ids.begin(), ids.end());
    return PostingList::encode(views);
}

// The result of `decode` is ignored on purpose: a damaged blob gives the ids before the damage.
// Tests that care whether a blob is whole call `decode` themselves.
std::vector<std::string> mergeDecode(const platform::Data& blob) {
    PostingList list;
    list.decode(blob);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) ids.emplace_back(list[i]);
    return ids;
}

// A source is pulled: each call fills in the next word and its encoded ids, and false means the
// end. The position lives in the lambda, so a source runs through once. The segment is held by
// reference and must outlive it.
SegmentMerger::Source mergeSource(const Segment& segment) {
    return [&segment, at = std::size_t(0)](Word& word, platform::Data& ids) mutable {
        if (at == segment.size()) return false;
        word = segment[at].first;
        ids = mergeEncode(segment[at].second);
        ++at;
        return true;
    };
}

// Words are ordered by number first and by text second, so {0, "ZZ"} comes before {1, "BOND"} and
// {2, "RATE"} comes last. Every segment is already in that order, which lets the merge compare
// only the front word of each source. The empty segment ends at its first call and must not stop
// the others.
TEST(QueueIndexSegmentMerger, JoinsListsOfOneWordInWordOrder) {
    const Segment first = {{{1, "BOND"}, {"a", "c"}}, {{1, "RATE"}, {"a"}}, {{2, "RATE"}, {"z"}}};
    const Segment second = {{{1, "BOND"}, {"b", "c"}}, {{1, "FX"}, {"q"}}};
    const Segment empty;
    const Segment third = {{{0, "ZZ"}, {"m"}}, {{1, "BOND"}, {"0"}}};
    std::vector<std::pair<Word, std::vector<std::string>>> out;
    SegmentMerger::merge({mergeSource(first), mergeSource(empty), mergeSource(second), mergeSource(third)},
                         [&](const Word& word, platform::Data ids) { out.emplace_back(word, mergeDecode(ids)); });
    const Segment expected = {
        {{0, "ZZ"}, {"m"}},
        {{1, "BOND"}, {"0", "a", "b", "c"}},  // joined, in byte order, "c" once
        {{1, "FX"}, {"q"}},
        {{1, "RATE"}, {"a"}},
        {{2, "RATE"}, {"z"}},
    };
    EXPECT_EQ(out, expected);
}

TEST(QueueIndexSegmentMerger, KeepsTheBlobOfAWordInOneSegment) {
    // A damaged list that no other segment shares is passed on untouched, not decoded.
    const platform::Data damaged{0, 200, 'a'};
    bool given = false;
    // `given` is captured by reference, so copies of this source made on the way into the merge
    // still share one flag and the word is handed out once.
    SegmentMerger::Source source = [&](Word& word, platform::Data& ids) {
        if (given) return false;
        given = true;
        word = {1, "W"};
        ids = damaged;
        return true;
    };
    std::vector<platform::Data> out;
    SegmentMerger::merge({source}, [&](const Word&, platform::Data ids) { out.push_back(std::move(ids)); });
    ASSERT_EQ(out.size(), 1u);
    // The bytes are compared, not the decoded ids: this blob decodes to no ids at all, so decoding
    // and encoding it again would lose it unnoticed.
    EXPECT_EQ(out[0], damaged);
    // Without sources the callback must not run even once.
    SegmentMerger::merge({}, [&](const Word&, platform::Data) { ADD_FAILURE() << "nothing to merge"; });
}

TEST(QueueIndexSegmentMerger, JoinsListsWhoseRangesMeetOverlapOrNot) {
    // Each case: the lists of one word, one per segment in segment order, and the joined ids. Lists
    // that do not overlap are put one after another; any other joins must read the same.
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> lists;
        std::vector<std::string> joined;
    };
    // "10" is a prefix of "100" and sorts before it, so the lists {"1", "10"} and {"100", "11"} do
    // not overlap. Ranges that meet do share an id: "b" ends one list and starts the next, and
    // must come out once.
    const std::vector<Case> cases = {
        {"newer segment first", {{"b1", "b2"}, {"a1", "a2"}}, {"a1", "a2", "b1", "b2"}},
        {"ids that are prefixes", {{"1", "10"}, {"100", "11"}, {"2"}}, {"1", "10", "100", "11", "2"}},
        {"ranges that meet", {{"a", "b"}, {"b", "c"}}, {"a", "b", "c"}},
        {"ranges that interleave", {{"a", "c"}, {"b", "d"}}, {"a", "b", "c", "d"}},
        {"one range inside another", {{"a", "z"}, {"m"}}, {"a", "m", "z"}},
    };
    for (const auto& c : cases) {
        std::vector<Segment> segments;
        // All segments are stored before any source is made. The sources keep references into this
        // vector, and growing it afterwards would leave them dangling.
        for (const auto& ids : c.lists) segments.push_back({{{1, "W"}, ids}});
        std::vector<SegmentMerger::Source> sources;
        for (const auto& segment : segments) sources.push_back(mergeSource(segment));
        std::vector<platform::Data> out;
        SegmentMerger::merge(std::move(sources), [&](const Word&, platform::Data ids) { out.push_back(std::move(ids)); });
        ASSERT_EQ(out.size(), 1u) << c.what;
        PostingList list;
        // Lists put one after another must still decode as one whole blob. That works because the
        // first id of an encoded list shares nothing with an id before it.
        EXPECT_TRUE(list.decode(out[0])) << c.what;
        EXPECT_EQ(mergeDecode(out[0]), c.joined) << c.what;
    }

    // A damaged list is never put whole beside another: the join holds what reads.
    const platform::Data damaged{0, 200, 'a'};
    std::vector<SegmentMerger::Source> sources;
    // Here each source has its own `given`, so both hand out the same word once: the first with
    // the damaged list, the second with "z".
    for (int i = 0; i < 2; ++i)
        sources.push_back([i, &damaged, given = false](Word& word, platform::Data& ids) mutable {
            if (given) return false;
            given = true;
            word = {1, "W"};
            ids = i == 0 ? damaged : mergeEncode({"z"});
            return true;
        });
    std::vector<platform::Data> out;
    SegmentMerger::merge(std::move(sources), [&](const Word&, platform::Data ids) { out.push_back(std::move(ids)); });
    ASSERT_EQ(out.size(), 1u);
    PostingList list;
    // The joined list is whole although one input was not: the damaged list gives no readable id,
    // so only "z" is encoded and the damage is not carried on.
    EXPECT_TRUE(list.decode(out[0]));
    EXPECT_EQ(mergeDecode(out[0]), std::vector<std::string>{"z"});
}

// Runs the index on a real database file beside a plain model. `write` changes both in step, and
// `match` and `expected` answer the same question from the index and from the model in the same
// form, so a test only compares the two.
class QueueIndexWordIndexTest : public datacore_test::DataCoreTest {
protected:
    // Each step needs the one before: the session connects to the opened database, and the index
    // works through the session.
    void SetUp() override {
        DataCoreTest::SetUp();
        database_ = Tarvo::Sql::SqliteSeeFactory::create(scratch("index.sqlite").string(), std::string(32, '\x11'), false);
        session_.connect(database_);
        index_ = std::make_unique<WordIndex>(session_);
        index_->createSchema();
    }

    // Takes things down in the reverse order of `SetUp`, so the index is gone before its session
    // disconnects, and the session lets go before the database handle is released.
    void TearDown() override {
        index_.reset();
        session_.disconnect();
        database_.reset();
        DataCoreTest::TearDown();
    }

    // One transaction that gives each listed item those words now.
    void write(const std::map<std::string, std::vector<Word>>& items) {
        // The lock is held from before the transaction until after the commit.
        auto lock = database_->lock();
        Tarvo::Sql::Transaction transaction(session_);
        for (const auto& [id, words] : items) {
            index_->setWords(id, words);
            auto& held = model_[id];
            // `setWords` replaces an item's words, so the model assigns too. The set drops
            // repeated words, and an item given no words stays in the model with an empty set that
            // matches nothing.
            held = std::set<Word>(words.begin(), words.end());
        }
        // `setWords` only collects. `flush` writes the collected words and must come before the
        // commit to be part of this transaction.
        index_->flush();
        transaction.commit();
    }

    std::vector<std::string> match(const Word& word, bool prefix = false) {
        auto lock = database_->lock();
        auto ids = index_->match(word.first, word.second, prefix);
        // Answers are compared as sets: sorting and dropping repeats leaves the order and repeats
        // of the index's own answer out of the test.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    // The map runs through ids in byte order and the break adds an id once however many of its
    // words fit, so the result has the form `match` gives. A held word shorter than the prefix
    // does not fit: "A" against "AB" compares unequal. An empty prefix would fit every word here
    // but finds nothing in the index, so it is not asked of the model.
    std::vector<std::string> expected(const Word& word, bool prefix = false) const {
        std::vector<std::string> ids;
        for (const auto& [id, words] : model_)
            for (const auto& held : words)
                if (held.first == word.first &&
                    (prefix ? held.second.compare(0, word.second.size(), word.second) == 0 : held.second == word.second)) {
                    ids.push_back(id);
                    break;
                }
        return ids;
    }

    std::shared_ptr<Tarvo::Sql::Database> database_;
    Tarvo::Sql::Sql session_;
    std::unique_ptr<WordIndex> index_;
    std::map<std::string, std::set<Word>> model_;  // what the index should answer
};

TEST_F(QueueIndexWordIndexTest, GainsAndLosesWordsPerItem) {
    // Item 1 lists "RATES" twice, and both items hold it under number 1 while only item 2 holds it
    // under number 2: the same text under another number is another word.
    write({{"1", {{1, "RATES"}, {1, "RISE"}, {1, "RATES"}}}, {"2", {{1, "RATES"}, {2, "RATES"}}}});
    EXPECT_EQ(match({1, "RATES"}), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(match({2, "RATES"}), std::vector<std::string>{"2"});
    EXPECT_EQ(match({1, "R"}, true), (std::vector<std::string>{"1", "2"}));
    // The same "R" that finds both items as a prefix finds none as an exact word.
    EXPECT_TRUE(match({1, "R"}).empty());
    EXPECT_TRUE(match({1, ""}, true).empty());

    write({{"1", {{1, "FALL"}}}, {"2", {}}});  // 1 changes its words, 2 loses all
    EXPECT_EQ(match({1, "FALL"}), std::vector<std::string>{"1"});
    EXPECT_TRUE(match({1, "RATES"}).empty());
    EXPECT_TRUE(match({2, "RATES"}).empty());

    {
        auto lock = database_->lock();
        Tarvo::Sql::Transaction transaction(session_);
        index_->setWords("3", {{1, "FALL"}});
        // `discard` drops what `setWords` collected, so the `flush` after it has nothing to write
        // and the commit leaves item 3 unknown.
        index_->discard();  // a failed transaction's words go nowhere
        index_->flush();
        transaction.commit();
    }
    EXPECT_EQ(match({1, "FALL"}), std::vector<std::string>{"1"});

    {
        // Words numbered by a transaction that is rolled back: their numbers go to other words
        // later, and an item's stored numbers must still name the words it holds.
        auto lock = database_->lock();
        // The block ends without a commit, which rolls the transaction back. It is declared after
        // the lock, so it is undone while the lock is still held. The model never hears of item 4.
        Tarvo::Sql::Transaction transaction(session_);
        index_->setWords("4", {{1, "GONE"}, {1, "LOST"}});
        index_->flush();
    }
    write({{"5", {{1, "KEPT"}, {1, "HELD"}}}});
    write({{"6", {{1, "GONE"}}}});
    // Taking words away goes by the numbers stored with the item, so a stale number would remove
    // the wrong word. Afterwards "HELD" must still find item 5 and "FALL" item 1, while the other
    // three find nothing.
    write({{"6", {}}, {"5", {{1, "HELD"}}}});
    for (const auto* word : {"GONE", "LOST", "KEPT", "HELD", "FALL"})
        EXPECT_EQ(match({1, word}), expected({1, word})) << word;
}

TEST_F(QueueIndexWordIndexTest, MergesFullLevelsAndAnswersAsAMap) {
    // Many small transactions over a few ids and words, checked against the model after each: the
    // segments merge level by level and every answer stays what the plain map says.
    std::mt19937 random(7);
    // Several words are prefixes of others ("A", "AB", "ABC"), so a prefix search has to gather
    // ids from more than one word.
    const std::vector<std::string> vocabulary = {"A", "AB", "ABC", "B", "BA", "C", "Zürich", "ZZ"};
    for (int round = 0; round < 90; ++round) {
        std::map<std::string, std::vector<Word>> batch;
        for (int n = 0; n < 3; ++n) {
            std::vector<Word> words;
            // Zero to three words: an item drawn with zero loses all it had, so removals are mixed
            // in with additions.
            const int count = static_cast<int>(random() % 4);
            for (int w = 0; w < count; ++w)
                words.emplace_back(1 + random() % 2, vocabulary[random() % vocabulary.size()]);
            // An id drawn twice in a round keeps the later words, so a batch may hold fewer than
            // three items.
            batch["id" + std::to_string(random() % 20)] = std::move(words);
        }
        write(batch);
        for (const auto& word : vocabulary) {
            ASSERT_EQ(match({1, word}), expected({1, word})) << "round " << round << " word " << word;
            ASSERT_EQ(match({2, word}, true), expected({2, word}, true)) << "round " << round << " prefix " << word;
        }
    }
    std::vector<std::size_t> levels;
    {
        auto lock = database_->lock();
        levels = index_->segmentLevels();
    }
    ASSERT_GE(levels.size(), 2u);  // merged at least once
    // A level that reaches `kMergeFan` segments is merged into the next one, so after a flush
    // every level must be below that number.
    for (const auto count : levels) EXPECT_LT(count, WordIndex::kMergeFan);

    {
        auto lock = database_->lock();
        Tarvo::Sql::Transaction transaction(session_);
        // Clearing goes through a transaction like any other write, and the levels are read while
        // the lock is still held.
        index_->clear();
        transaction.commit();
        EXPECT_TRUE(index_->segmentLevels().empty());
    }
    model_.clear();
    // Searching by prefix also catches longer words left behind, which an exact search for the
    // same text would miss.
    for (const auto& word : vocabulary) EXPECT_TRUE(match({1, word}, true).empty());
}

}  // namespace
