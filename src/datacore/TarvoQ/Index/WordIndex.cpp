#include "src/datacore/TarvoQ/Index/WordIndex.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "src/datacore/TarvoQ/Index/ItemWords.h"
#include "src/datacore/TarvoQ/Index/PostingList.h"
#include "src/datacore/TarvoQ/Index/SegmentMerger.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/datacore/TarvoSql/Transaction.h"

// The word index is a table of our own (store_postings: segment, definition, word, the ids of the
// items that hold the word) rather than an FTS4 table, although the codec's SQLite has FTS4. The
// definitions ask for what FTS4 tokenizers cannot give: a case-sensitive definition beside an
// upper-casing one (the built-in tokenizers always fold case), whole values as one entry for
// non-splitting definitions, words cut to 10 characters, and a prefix minimum per search (FTS4
// matches a prefix only when the query says "word*"). A range scan on the B-tree answers both the
// equal and the prefix match.
//
// Like FTS, the index is kept in segments of posting lists: each transaction that indexes writes
// one row per distinct word its items gained (the ids in one blob) as a new segment at the end of
// the B-tree. A batch of a thousand items of thirty words each then writes a few thousand rows on
// fresh pages instead of thirty thousand rows all over one big tree (with an encrypted file each
// touched page costs a decrypt, a journal copy and a re-encrypt, and each row a B-tree descent).
// When kMergeFan segments of one level exist they are merged into one of the next level, so a search
// seeks a few dozen segments at most and each word is rewritten about once per level. The
// words of each item are also kept by item (store_item_word_ids, one blob per item of the words'
// numbers in store_vocabulary), which merges never touch: a changed item loses only the words it
// no longer has and gains only its new ones, and the lost words of a whole transaction are taken
// out of each posting list in one rewrite.

namespace Tarvo::Q::Index {

namespace {

// A word of the open transaction, viewed where it lies, to number each distinct word once.
struct WordKey {
    std::int64_t definitionId;
    std::string_view word;
    bool operator==(const WordKey&) const = default;
};

struct WordKeyHash {
    std::size_t operator()(const WordKey& key) const noexcept {
        return std::hash<std::string_view>()(key.word) ^
               (static_cast<std::size_t>(key.definitionId) * 0x9E3779B97F4A7C15ULL);
    }
};

// The words one flush gained or lost. Each distinct word is numbered once as it is met; the
// numbers are then put in (definition, word) order by one sort of the distinct words, and the
// (word, item) pairs are grouped per word by a counting sort, not a map keyed by strings, so
// that the posting lists are written in key order.
class FlushWords {
public:
    std::uint32_t number(const Word& word) {
        const auto [at, added] =
            numbers_.try_emplace(WordKey{word.first, word.second}, static_cast<std::uint32_t>(words_.size()));
        if (added) words_.push_back(&word);
        return at->second;
    }

    // Once every word is numbered: the rank of each number in word order.
    void rank() {
        std::vector<std::uint32_t> order(words_.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return *words_[a] < *words_[b]; });
        rank_.assign(words_.size(), 0);
        ranked_.resize(words_.size());
        for (std::uint32_t r = 0; r < order.size(); ++r) {
            rank_[order[r]] = r;
            ranked_[r] = words_[order[r]];
        }
    }

    // Items are numbered in id order and must be given in that order; `word` stays where it lies
    // until the walks are done.
    void gain(const Word& word, std::uint32_t item) { gained_.emplace_back(number(word), item); }
    void lose(const Word& word, std::uint32_t item) { lost_.emplace_back(number(word), item); }
    bool anyGained() const { return !gained_.empty(); }

    // Calls `each(word, items)` once per word in word order, its items in ascending number.
    template <typename Each>
    void forEachGained(Each each) { walk(gained_, each); }
    template <typename Each>
    void forEachLost(Each each) { walk(lost_, each); }

private:
    // A stable counting sort by rank keeps each word's items in the order they were given.
    template <typename Each>
    void walk(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs, Each each) {
        if (pairs.empty()) return;
        std::vector<std::uint32_t> start(ranked_.size() + 1, 0);
        for (const auto& p : pairs) ++start[rank_[p.first] + 1];
        for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
        std::vector<std::uint32_t> items(pairs.size());
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (const auto& p : pairs) items[next[rank_[p.first]]++] = p.second;
        for (std::uint32_t r = 0; r < ranked_.size(); ++r)
            if (start[r] != start[r + 1])
                each(*ranked_[r], std::span<const std::uint32_t>(items.data() + start[r], start[r + 1] - start[r]));
    }

    std::unordered_map<WordKey, std::uint32_t, WordKeyHash> numbers_;
    std::vector<const Word*> words_;    // by number
    std::vector<std::uint32_t> rank_;   // by number
    std::vector<const Word*> ranked_;   // by rank
    std::vector<std::pair<std::uint32_t, std::uint32_t>> gained_, lost_;  // (number, item)
};

}  // namespace

struct WordIndex::Statements {
    std::optional<Sql::Statement> insertPosting, updatePosting, deletePosting, postingsOfWord, postingsOfPrefix;
    std::optional<Sql::Statement> newSegment, addSegment, segmentsOfLevel, deleteSegment, deleteSegmentPostings;
    std::optional<Sql::Statement> wordsOfItem, insertItemWords, updateItemWords, deleteItemWords;
    std::optional<Sql::Statement> idOfWord, addWord, wordOfId, topWordId;
};

// Words repeat from item to item (a store's vocabulary is small beside its items' words), so the
// numbers of the words met lately are kept, up to this many.
constexpr std::size_t kVocabularyCacheLimit = 1 << 16;

std::size_t WordIndex::WordHash::operator()(const Word& word) const noexcept {
    return std::hash<std::string_view>()(word.second) ^ (static_cast<std::size_t>(word.first) * 0x9E3779B97F4A7C15ULL);
}

WordIndex::WordIndex(Sql::Sql& session) : session_(session), statements_(std::make_unique<Statements>()) {}

WordIndex::~WordIndex() = default;

void WordIndex::createSchema() {
    session_.execute(
        "CREATE TABLE IF NOT EXISTS store_postings ("
        " segment INTEGER NOT NULL, definition_id INTEGER NOT NULL, word TEXT NOT NULL, ids BLOB NOT NULL,"
        " PRIMARY KEY (segment, definition_id, word)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS store_vocabulary (word_id INTEGER PRIMARY KEY, definition_id INTEGER NOT NULL,"
        " word TEXT NOT NULL, UNIQUE (definition_id, word));"
        "CREATE TABLE IF NOT EXISTS store_item_word_ids (id TEXT PRIMARY KEY NOT NULL, word_ids BLOB NOT NULL)"
        " WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS store_word_segments (segment INTEGER PRIMARY KEY, level INTEGER NOT NULL)");
    auto& s = *statements_;
    // Plain inserts and updates of one row, never INSERT OR REPLACE: a statement that may replace
    // rows keeps a statement journal, and the codec encrypts every page it copies there.
    s.insertPosting =
        session_.prepare("INSERT INTO store_postings (segment, definition_id, word, ids) VALUES (?, ?, ?, ?)");
    s.updatePosting =
        session_.prepare("UPDATE store_postings SET ids = ? WHERE segment = ? AND definition_id = ? AND word = ?");
    s.deletePosting =
        session_.prepare("DELETE FROM store_postings WHERE segment = ? AND definition_id = ? AND word = ?");
    // One seek per segment (the segment leads the key).
    s.postingsOfWord = session_.prepare(
        "SELECT segment, ids FROM store_postings WHERE segment IN (SELECT segment FROM store_word_segments)"
        " AND definition_id = ? AND word = ?");
    s.postingsOfPrefix = session_.prepare(
        "SELECT segment, ids FROM store_postings WHERE segment IN (SELECT segment FROM store_word_segments)"
        " AND definition_id = ? AND word >= ? AND word < ?");
    s.newSegment = session_.prepare("SELECT COALESCE(MAX(segment), 0) + 1 FROM store_word_segments");
    s.addSegment = session_.prepare("INSERT INTO store_word_segments (segment, level) VALUES (?, ?)");
    s.segmentsOfLevel = session_.prepare("SELECT segment FROM store_word_segments WHERE level = ? ORDER BY segment");
    s.deleteSegment = session_.prepare("DELETE FROM store_word_segments WHERE segment = ?");
    s.deleteSegmentPostings = session_.prepare("DELETE FROM store_postings WHERE segment = ?");
    s.wordsOfItem = session_.prepare("SELECT word_ids FROM store_item_word_ids WHERE id = ?");
    s.insertItemWords = session_.prepare("INSERT INTO store_item_word_ids (id, word_ids) VALUES (?, ?)");
    s.updateItemWords = session_.prepare("UPDATE store_item_word_ids SET word_ids = ? WHERE id = ?");
    s.deleteItemWords = session_.prepare("DELETE FROM store_item_word_ids WHERE id = ?");
    s.idOfWord = session_.prepare("SELECT word_id FROM store_vocabulary WHERE definition_id = ? AND word = ?");
    s.addWord = session_.prepare("INSERT INTO store_vocabulary (definition_id, word) VALUES (?, ?)");
    s.wordOfId = session_.prepare("SELECT definition_id, word FROM store_vocabulary WHERE word_id = ?");
    s.topWordId = session_.prepare("SELECT COALESCE(MAX(word_id), 0) FROM store_vocabulary");
    migrateItemWords();
}

// The older form kept each item's words as text; they are numbered here, item by item, and the
// old table goes, all in one transaction (a crash leaves the older form whole, to be done again).
void WordIndex::migrateItemWords() {
    auto old = session_.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'store_item_words'");
    const bool found = old.step();
    old.reset();
    if (!found) return;
    vocabularyCache_.clear();
    vocabularyCacheTop_ = -1;
    Sql::Transaction transaction(session_);
    checkVocabularyCache();
    std::vector<std::pair<std::string, platform::Data>> rows;
    {
        auto select = session_.prepare("SELECT id, words FROM store_item_words");
        while (select.step()) rows.emplace_back(select.text(0), select.blob(1));
    }
    auto& s = *statements_;
    std::vector<std::int64_t> ids;
    for (const auto& [id, blob] : rows) {
        ids.clear();
        for (const auto& word : ItemWords::decode(blob)) ids.push_back(wordId(word));
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        if (ids.empty()) continue;
        s.insertItemWords->reset();
        s.insertItemWords->bind(1, Sql::bind(id)).bind(2, Sql::bind(ItemWordIds::encode(ids))).run();
    }
    session_.execute("DROP TABLE store_item_words");
    transaction.commit();
}

void WordIndex::checkVocabularyCache() {
    auto& statement = *statements_->topWordId;
    statement.reset();
    statement.step();
    const std::int64_t top = statement.integer(0);
    statement.reset();
    if (top != vocabularyCacheTop_) {
        vocabularyCache_.clear();
        vocabularyCacheTop_ = top;
    }
}

std::int64_t WordIndex::wordId(const Word& word) {
    if (const auto at = vocabularyCache_.find(word); at != vocabularyCache_.end()) return at->second;
    auto& s = *statements_;
    s.idOfWord->reset();
    s.idOfWord->bind(1, Sql::bind(word.first)).bind(2, Sql::bind(word.second));
    std::int64_t id = 0;
    if (s.idOfWord->step()) {
        id = s.idOfWord->integer(0);
        s.idOfWord->reset();
    } else {
        s.idOfWord->reset();
        s.addWord->reset();
        s.addWord->bind(1, Sql::bind(word.first)).bind(2, Sql::bind(word.second)).run();
        id = session_.lastInsertRowId();
        vocabularyCacheTop_ = std::max(vocabularyCacheTop_, id);
    }
    if (vocabularyCache_.size() >= kVocabularyCacheLimit) vocabularyCache_.clear();
    vocabularyCache_.emplace(word, id);
    return id;
}

bool WordIndex::wordOfId(std::int64_t id, Word& word) {
    auto& statement = *statements_->wordOfId;
    statement.reset();
    statement.bind(1, Sql::bind(id));
    const bool found = statement.step();
    if (found) word = Word(statement.integer(0), statement.text(1));
    statement.reset();
    return found;
}

void WordIndex::setWords(const std::string& id, std::vector<Word> words) {
    bufferedWords_[id] = std::move(words);
}

std::vector<Word>& WordIndex::words(const std::string& id) {
    auto& buffered = bufferedWords_[id];
    buffered.clear();
    return buffered;
}

void WordIndex::discard() {
    bufferedWords_.clear();
}

void WordIndex::clear() {
    bufferedWords_.clear();
    session_.execute(
        "DELETE FROM store_postings; DELETE FROM store_word_segments; DELETE FROM store_item_word_ids;"
        " DELETE FROM store_vocabulary");
    vocabularyCache_.clear();
    vocabularyCacheTop_ = -1;
}

void WordIndex::flush() {
    auto& s = *statements_;
    checkVocabularyCache();
    // The words are viewed where they lie, in bufferedWords_ and in `lostWords`, both kept until
    // the lists are written. Each item's words now and before are compared as vocabulary numbers.
    FlushWords changes;
    std::deque<Word> lostWords;
    std::vector<const std::string*> items;  // the changed items, numbered in id order
    items.reserve(bufferedWords_.size());
    std::vector<std::pair<std::int64_t, const Word*>> now;
    std::vector<std::int64_t> nowIds;
    for (const auto& [id, words] : bufferedWords_) {
        now.clear();
        for (const auto& word : words) now.emplace_back(wordId(word), &word);
        std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        now.erase(std::unique(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                  now.end());
        nowIds.clear();
        for (const auto& [number, word] : now) nowIds.push_back(number);
        bool stored = false;
        const std::vector<std::int64_t> before = readItemWordIds(id, stored);
        if (before == nowIds && (stored || nowIds.empty())) continue;
        const auto item = static_cast<std::uint32_t>(items.size());
        items.push_back(&id);
        std::size_t h = 0, w = 0;
        while (h < before.size() || w < now.size()) {
            if (w == now.size() || (h < before.size() && before[h] < now[w].first)) {
                Word lost;
                if (wordOfId(before[h++], lost)) changes.lose(lostWords.emplace_back(std::move(lost)), item);
            } else if (h == before.size() || now[w].first < before[h]) {
                changes.gain(*now[w++].second, item);
            } else {
                ++h;
                ++w;
            }
        }
        if (nowIds.empty()) {
            s.deleteItemWords->reset();
            s.deleteItemWords->bind(1, Sql::bind(id)).run();
        } else if (stored) {
            s.updateItemWords->reset();
            s.updateItemWords->bind(1, Sql::bind(ItemWordIds::encode(nowIds))).bind(2, Sql::bind(id)).run();
        } else {
            s.insertItemWords->reset();
            s.insertItemWords->bind(1, Sql::bind(id)).bind(2, Sql::bind(ItemWordIds::encode(nowIds))).run();
        }
    }
    changes.rank();

    std::vector<const std::string*> lostIds;
    changes.forEachLost([&](const Word& word, std::span<const std::uint32_t> of) {
        lostIds.clear();
        for (const auto n : of) lostIds.push_back(items[n]);
        removeFromPostings(word, lostIds);
    });
    const bool gained = changes.anyGained();
    if (gained) {
        const std::int64_t segment = addSegmentOfLevel(0);
        std::vector<std::string_view> ids;
        changes.forEachGained([&](const Word& word, std::span<const std::uint32_t> of) {
            ids.clear();
            for (const auto n : of) ids.emplace_back(*items[n]);
            writePosting(segment, word, PostingList::encode(ids));
        });
    }
    bufferedWords_.clear();
    if (gained) mergeFullLevels();
}

std::vector<std::int64_t> WordIndex::readItemWordIds(const std::string& id, bool& stored) {
    auto& statement = *statements_->wordsOfItem;
    statement.reset();
    statement.bind(1, Sql::bind(id));
    std::vector<std::int64_t> ids;
    stored = statement.step();
    if (stored) ids = ItemWordIds::decode(statement.blob(0));
    statement.reset();
    return ids;
}

void WordIndex::removeFromPostings(const Word& word, const std::vector<const std::string*>& ids) {
    auto& s = *statements_;
    std::vector<std::pair<std::int64_t, platform::Data>> postings;
    s.postingsOfWord->reset();
    s.postingsOfWord->bind(1, Sql::bind(word.first)).bind(2, Sql::bind(word.second));
    while (s.postingsOfWord->step()) postings.emplace_back(s.postingsOfWord->integer(0), s.postingsOfWord->blob(1));
    s.postingsOfWord->reset();
    PostingList list;
    for (const auto& [segment, blob] : postings) {
        list.clear();
        list.decode(blob);
        const std::vector<std::string_view> held = list.without(ids);
        if (held.size() == list.size()) continue;
        if (held.empty()) {
            s.deletePosting->reset();
            s.deletePosting->bind(1, Sql::bind(segment)).bind(2, Sql::bind(word.first)).bind(3, Sql::bind(word.second));
            s.deletePosting->run();
        } else {
            s.updatePosting->reset();
            s.updatePosting->bind(1, Sql::bind(PostingList::encode(held)))
                .bind(2, Sql::bind(segment))
                .bind(3, Sql::bind(word.first))
                .bind(4, Sql::bind(word.second))
                .run();
        }
    }
}

std::int64_t WordIndex::addSegmentOfLevel(std::int64_t level) {
    auto& s = *statements_;
    s.newSegment->reset();
    s.newSegment->step();
    const std::int64_t segment = s.newSegment->integer(0);
    s.newSegment->reset();
    s.addSegment->reset();
    s.addSegment->bind(1, Sql::bind(segment)).bind(2, Sql::bind(level)).run();
    return segment;
}

void WordIndex::writePosting(std::int64_t segment, const Word& word, platform::Data ids) {
    auto& statement = *statements_->insertPosting;
    statement.reset();
    statement.bind(1, Sql::bind(segment))
        .bind(2, Sql::bind(word.first))
        .bind(3, Sql::bind(word.second))
        .bind(4, Sql::bind(std::move(ids)))
        .run();
}

void WordIndex::mergeFullLevels() {
    auto& statement = *statements_->segmentsOfLevel;
    for (std::int64_t level = 0;; ++level) {
        std::vector<std::int64_t> segments;
        statement.reset();
        statement.bind(1, Sql::bind(level));
        while (statement.step()) segments.push_back(statement.integer(0));
        statement.reset();
        if (segments.size() < kMergeFan) return;
        mergeSegments(segments, level + 1);
    }
}

// The new segment sorts after every segment read, so the readers never meet a row written
// meanwhile; then the old segments go.
void WordIndex::mergeSegments(const std::vector<std::int64_t>& segments, std::int64_t level) {
    const std::int64_t merged = addSegmentOfLevel(level);
    std::vector<Sql::Statement> readers;
    readers.reserve(segments.size());
    std::vector<SegmentMerger::Source> sources;
    for (const auto segment : segments) {
        readers.push_back(session_.prepare(
            "SELECT definition_id, word, ids FROM store_postings WHERE segment = ? ORDER BY definition_id, word"));
        Sql::Statement* reader = &readers.back();
        reader->bind(1, Sql::bind(segment));
        sources.emplace_back([reader](Word& word, platform::Data& ids) {
            if (!reader->step()) return false;
            word.first = reader->integer(0);
            word.second = reader->text(1);
            ids = reader->blob(2);
            return true;
        });
    }
    SegmentMerger::merge(std::move(sources),
                         [this, merged](const Word& word, platform::Data ids) { writePosting(merged, word, std::move(ids)); });
    readers.clear();
    auto& s = *statements_;
    for (const auto segment : segments) {
        s.deleteSegmentPostings->reset();
        s.deleteSegmentPostings->bind(1, Sql::bind(segment)).run();
        s.deleteSegment->reset();
        s.deleteSegment->bind(1, Sql::bind(segment)).run();
    }
}

std::vector<std::string> WordIndex::match(std::int64_t definitionId, const std::string& word, bool prefix) {
    std::vector<std::string> ids;
    if (word.empty()) return ids;
    Sql::Statement& statement = prefix ? *statements_->postingsOfPrefix : *statements_->postingsOfWord;
    statement.reset();
    statement.bind(1, Sql::bind(definitionId)).bind(2, Sql::bind(word));
    // No UTF-8 text holds the byte 0xFF, so every word that begins with `word` sorts below this.
    if (prefix) statement.bind(3, Sql::bind(word + '\xff'));
    PostingList list;
    while (statement.step()) list.decode(statement.blob(1));
    ids.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) ids.emplace_back(list[i]);
    return ids;
}

std::vector<std::size_t> WordIndex::segmentLevels() {
    std::vector<std::size_t> levels;
    auto select = session_.prepare("SELECT level, count(*) FROM store_word_segments GROUP BY level ORDER BY level");
    while (select.step()) {
        const auto level = static_cast<std::size_t>(select.integer(0));
        if (levels.size() <= level) levels.resize(level + 1);
        levels[level] = static_cast<std::size_t>(select.integer(1));
    }
    return levels;
}

}  // namespace Tarvo::Q::Index
