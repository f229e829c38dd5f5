#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/datacore/TarvoQ/Index/Word.h"

namespace Tarvo::Sql {
class Sql;
}

namespace Tarvo::Q::Index {

// The word index of a queue's store on its file: posting lists kept in segments (store_postings,
// store_word_segments) and the words each item holds now (store_item_word_ids, as numbers of the
// words in store_vocabulary); docs/tarvoq-store.md.
//
// A writing transaction tells the index, item by item, which words each item it changed holds
// now (`setWords`), and calls `flush` before its commit: the words items lost go from whatever
// segments hold them, each posting list rewritten once for all its lost ids; the words they
// gained go into one new segment, a row per distinct word; then every level holding kMergeFan
// segments is merged into one segment of the next level.
//
// Knows nothing of items, definitions or JSON. Used under the connection's lock by one thread at a
// time; the session must outlive it.
class WordIndex {
public:
    static constexpr std::size_t kMergeFan = 8;

    explicit WordIndex(Sql::Sql& session);
    ~WordIndex();
    WordIndex(const WordIndex&) = delete;
    WordIndex& operator=(const WordIndex&) = delete;

    // Creates the tables when missing and prepares the statements; a file whose items' words are
    // kept in the older form (their text, store_item_words) has them numbered and rewritten once,
    // in one transaction of its own.
    void createSchema();

    // The words `id` holds now, for the open transaction (any order, repeats allowed); an empty
    // list takes all its words out. Items not set are not touched.
    void setWords(const std::string& id, std::vector<Word> words);
    // The list to fill for `id`, emptied: the same as setWords, without a copy.
    std::vector<Word>& words(const std::string& id);
    // Forgets what was set (a transaction failed before its flush).
    void discard();
    // Brings the index to what was set, inside the caller's transaction, and forgets it.
    void flush();
    // Empties the index (inside the caller's transaction); whatever was set is forgotten.
    void clear();

    // The ids of the items holding `word` under the definition, or, with `prefix`, a word that
    // begins with it; in the order of the rows read, not sorted, and an id may come more than once
    // (once per matching word and segment). An empty word matches nothing.
    std::vector<std::string> match(std::int64_t definitionId, const std::string& word, bool prefix);

    // The number of segments of each level, lowest first (for tests and diagnostics).
    std::vector<std::size_t> segmentLevels();

private:
    struct Statements;

    std::vector<std::int64_t> readItemWordIds(const std::string& id, bool& stored);
    // The number of `word` in the vocabulary, given it one when it has none.
    std::int64_t wordId(const Word& word);
    // The word of a number; false for a number the vocabulary lacks (a damaged file).
    bool wordOfId(std::int64_t id, Word& word);
    // Forgets the remembered numbers when the vocabulary is not what they were taken from (a
    // transaction that gave numbers was rolled back).
    void checkVocabularyCache();
    void migrateItemWords();
    void removeFromPostings(const Word& word, const std::vector<const std::string*>& ids);
    std::int64_t addSegmentOfLevel(std::int64_t level);
    void writePosting(std::int64_t segment, const Word& word, std::vector<std::uint8_t> ids);
    void mergeFullLevels();
    void mergeSegments(const std::vector<std::int64_t>& segments, std::int64_t level);

    Sql::Sql& session_;
    std::unique_ptr<Statements> statements_;
    // By item (so every id list built from it is in byte order): the words items have now.
    std::map<std::string, std::vector<Word>> bufferedWords_;
    // Numbers of words met lately (bounded), and the highest number of the vocabulary they belong to.
    struct WordHash {
        std::size_t operator()(const Word& word) const noexcept;
    };
    std::unordered_map<Word, std::int64_t, WordHash> vocabularyCache_;
    std::int64_t vocabularyCacheTop_ = -1;
};

}  // namespace Tarvo::Q::Index
