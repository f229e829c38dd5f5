#include "src/datacore/TarvoQ/Store.h"

#include <exception>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "platform/text/Strings.h"
#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/datacore/TarvoUtil/Async.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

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
// When kStoreMergeFan segments of one level exist they are merged into one of the next level, so a
// search seeks a few dozen segments at most and each word is rewritten about once per level. The
// words of each item are also kept by item (store_item_words, one blob per item), which merges
// never touch: a changed item loses only the words it no longer has and gains only its new ones,
// and the lost words of a whole transaction are taken out of each posting list in one rewrite.

namespace Tarvo::Q {

namespace {

enum StoreIndexOption : unsigned {
    kStoreOptionEachElement = 1u << 0,  // "w"
    kStoreOptionFirstOnly = 1u << 1,    // "f"
    kStoreOptionSplit = 1u << 2,        // "i"
    kStoreOptionUpper = 1u << 3,        // "u"
    kStoreOptionCap = 1u << 4,          // "c"
    kStoreOptionCut = 1u << 5,          // "x"
};

constexpr std::size_t kStoreCapWords = 101;
constexpr std::size_t kStoreCutCharacters = 10;
constexpr int kStoreDefaultListCount = 100;
constexpr std::size_t kStoreDrainBatch = 512;
constexpr std::size_t kStoreMergeFan = 8;

// One indexed word under one definition.
using StoreWord = std::pair<std::int64_t, std::string>;

// The blobs of the index: unsigned LEB128 numbers and byte strings each after its length. A blob
// that does not read (only a damaged file has one) reads as far as it is whole.
void storePutNumber(platform::Data& out, std::uint64_t number) {
    while (number >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(number | 0x80));
        number >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(number));
}

bool storeGetNumber(const platform::Data& in, std::size_t& at, std::uint64_t& number) {
    number = 0;
    for (unsigned shift = 0; at < in.size() && shift < 64; shift += 7) {
        const std::uint8_t byte = in[at++];
        number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

void storePutBytes(platform::Data& out, const std::string& bytes) {
    storePutNumber(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

bool storeGetBytes(const platform::Data& in, std::size_t& at, std::string& bytes) {
    std::uint64_t size = 0;
    if (!storeGetNumber(in, at, size) || size > in.size() - at) return false;
    bytes.assign(reinterpret_cast<const char*>(in.data() + at), static_cast<std::size_t>(size));
    at += static_cast<std::size_t>(size);
    return true;
}

// A posting list: item ids in byte order, front-coded (each id as the length of the prefix it
// shares with the one before, then the rest after its length), since neighbouring ids mostly share
// all but their last characters.
platform::Data storeEncodeIds(const std::vector<std::string_view>& ids) {
    platform::Data out;
    std::size_t bytes = 0;
    for (const auto id : ids) bytes += id.size() / 2 + 3;
    out.reserve(bytes);
    std::string_view previous;
    for (const auto id : ids) {
        std::size_t shared = 0;
        const std::size_t most = std::min(previous.size(), id.size());
        while (shared < most && previous[shared] == id[shared]) ++shared;
        storePutNumber(out, shared);
        storePutNumber(out, id.size() - shared);
        out.insert(out.end(), id.begin() + static_cast<std::ptrdiff_t>(shared), id.end());
        previous = id;
    }
    return out;
}

// A decoded posting list: its ids one after the other in one buffer, so decoding allocates per
// list, not per id.
struct StoreIdList {
    std::string bytes;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset in bytes, size

    std::size_t size() const { return spans.size(); }
    std::string_view operator[](std::size_t i) const { return {bytes.data() + spans[i].first, spans[i].second}; }
    void clear() {
        bytes.clear();
        spans.clear();
    }
    // Appends the ids of `in`.
    void decode(const platform::Data& in) {
        std::size_t previousAt = 0, previousSize = 0;
        for (std::size_t at = 0; at < in.size();) {
            std::uint64_t shared = 0, rest = 0;
            if (!storeGetNumber(in, at, shared) || !storeGetNumber(in, at, rest) || shared > previousSize ||
                rest > in.size() - at)
                return;
            const std::size_t start = bytes.size();
            // The shared prefix is copied from the buffer itself: room first, so it stays put.
            const std::size_t needed = start + static_cast<std::size_t>(shared + rest);
            if (needed > bytes.capacity()) bytes.reserve(std::max(needed, 2 * bytes.capacity()));
            bytes.append(bytes, previousAt, static_cast<std::size_t>(shared));
            bytes.append(reinterpret_cast<const char*>(in.data() + at), static_cast<std::size_t>(rest));
            at += static_cast<std::size_t>(rest);
            previousAt = start;
            previousSize = bytes.size() - start;
            spans.emplace_back(previousAt, previousSize);
        }
    }
    std::vector<std::string_view> views() const {
        std::vector<std::string_view> out;
        out.reserve(spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) out.push_back((*this)[i]);
        return out;
    }
};

// An item's words, sorted.
platform::Data storeEncodeWords(const std::vector<StoreWord>& words) {
    platform::Data out;
    for (const auto& [definitionId, word] : words) {
        storePutNumber(out, static_cast<std::uint64_t>(definitionId));
        storePutBytes(out, word);
    }
    return out;
}

std::vector<StoreWord> storeDecodeWords(const platform::Data& in) {
    std::vector<StoreWord> words;
    std::uint64_t definitionId = 0;
    std::string word;
    for (std::size_t at = 0; at < in.size();) {
        if (!storeGetNumber(in, at, definitionId) || !storeGetBytes(in, at, word)) break;
        words.emplace_back(static_cast<std::int64_t>(definitionId), std::move(word));
    }
    return words;
}

// `sorted` without the ids of `gone` (both in byte order).
std::vector<std::string_view> storeWithout(const StoreIdList& sorted, const std::vector<const std::string*>& gone) {
    std::vector<std::string_view> kept;
    kept.reserve(sorted.size());
    std::size_t g = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::string_view id = sorted[i];
        while (g < gone.size() && std::string_view(*gone[g]) < id) ++g;
        if (g < gone.size() && std::string_view(*gone[g]) == id) continue;
        kept.push_back(id);
    }
    return kept;
}

unsigned storeOptionBit(char letter) {
    switch (letter) {
        case 'w': return kStoreOptionEachElement;
        case 'f': return kStoreOptionFirstOnly;
        case 'i': return kStoreOptionSplit;
        case 'u': return kStoreOptionUpper;
        case 'c': return kStoreOptionCap;
        case 'x': return kStoreOptionCut;
        default: return 0;
    }
}

// One automatic index definition, parsed.
struct StoreDefinition {
    std::int64_t definitionId = 0;
    std::string contentKey;  // empty: over the enrichment
    std::string text;        // as registered
    std::vector<std::string> keyPath;
    unsigned options = 0;
    std::string canonical;  // what a SearchPath is matched by
};

std::string storeCanonical(const std::string& contentKey, const std::vector<std::string>& keyPath, unsigned options) {
    std::string out = contentKey;
    out += '\x1f';
    for (const auto& segment : keyPath) {
        out += segment;
        out += '\x1f';
    }
    out += std::to_string(options);
    return out;
}

// "a:b:opts": key segments, the last one holding option letters (lower-case on, upper-case off).
// One segment alone is a key without options; empty segments are dropped, so ":i" is the whole
// value with option "i".
StoreDefinition storeParseDefinition(const std::string& text, const std::string& contentKey) {
    StoreDefinition definition;
    definition.text = text;
    definition.contentKey = contentKey;
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        segments.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (segments.size() > 1) {
        for (char letter : segments.back()) {
            if (letter >= 'a' && letter <= 'z') definition.options |= storeOptionBit(letter);
            else if (letter >= 'A' && letter <= 'Z')
                definition.options &= ~storeOptionBit(static_cast<char>(letter - 'A' + 'a'));
        }
        segments.pop_back();
    }
    for (auto& segment : segments)
        if (!segment.empty()) definition.keyPath.push_back(std::move(segment));
    definition.canonical = storeCanonical(contentKey, definition.keyPath, definition.options);
    return definition;
}

bool storeIsWordByte(unsigned char byte) {
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Words are runs of letters and digits; every other ASCII byte separates. Bytes of other scripts
// count as letters.
std::vector<std::string> storeSplitWords(const std::string& text, std::size_t limit) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size() && words.size() < limit) {
        while (i < text.size() && !storeIsWordByte(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t begin = i;
        while (i < text.size() && storeIsWordByte(static_cast<unsigned char>(text[i]))) ++i;
        if (i > begin) words.emplace_back(text, begin, i - begin);
    }
    return words;
}

std::size_t storeCharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

std::string storeCutCharacters(std::string text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == characters) {
                text.resize(i);
                break;
            }
            ++seen;
        }
    }
    return text;
}

// A word as the definition keeps it: upper-cased ("u") and cut ("x").
std::string storeNormalizeWord(std::string word, unsigned options) {
    if (options & kStoreOptionUpper) {
        const bool ascii = std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            for (char& c : word)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        } else {
            word = platform::text::toUpper(word);
        }
    }
    if (options & kStoreOptionCut) word = storeCutCharacters(std::move(word), kStoreCutCharacters);
    return word;
}

bool storeScalarText(const Json::Value& value, std::string& out) {
    if (value.isString()) {
        out = value.asString();
        return true;
    }
    if (value.isBool()) {
        out = value.asBool() ? "true" : "false";
        return true;
    }
    if (value.isIntegral()) {
        out = value.isUInt64() && !value.isInt64() ? std::to_string(value.asUInt64()) : std::to_string(value.asInt64());
        return true;
    }
    if (value.isDouble()) {
        out = Json::Value(value.asDouble()).asString();
        return true;
    }
    return false;
}

// The index words of one source text (enrichment or content) under one definition.
void storeWordsOf(const StoreDefinition& definition, const std::string& source, const Json::Value* parsed,
                  std::vector<std::string>& words) {
    std::vector<std::string> values;
    if (definition.keyPath.empty()) {
        values.push_back(source);
    } else if (parsed == nullptr) {
        // A content item that is not a JSON object (a plain body) is one value under every key;
        // an enrichment that is no object has nothing under a key.
        if (definition.contentKey.empty()) return;
        values.push_back(source);
    } else {
        const Json::Value* node = parsed;
        for (const auto& segment : definition.keyPath) {
            if (!node->isObject()) {
                node = nullptr;
                break;
            }
            node = node->find(segment.data(), segment.data() + segment.size());
            if (node == nullptr) break;
        }
        if (node == nullptr) return;
        std::string text;
        if (node->isArray()) {
            if (!(definition.options & kStoreOptionEachElement)) return;
            for (const auto& element : *node) {
                if (storeScalarText(element, text)) values.push_back(text);
                if (definition.options & kStoreOptionFirstOnly) break;
            }
        } else if (storeScalarText(*node, text)) {
            values.push_back(std::move(text));
        }
    }
    for (const auto& value : values) {
        if (definition.options & kStoreOptionSplit) {
            const std::size_t limit = (definition.options & kStoreOptionCap) ? kStoreCapWords : SIZE_MAX;
            for (auto& word : storeSplitWords(value, limit)) {
                std::string normalized = storeNormalizeWord(std::move(word), definition.options);
                if (!normalized.empty()) words.push_back(std::move(normalized));
            }
        } else if (!value.empty()) {
            words.push_back(storeNormalizeWord(value, definition.options));
        }
    }
}

}  // namespace

// Everything on the file. Guarded by the connection's lock (`Database::lock()`), which every
// method takes (a Transaction holds it): the statements, the definitions and the JSON reader are
// used only under it.
struct Store::Impl {
    std::shared_ptr<Sql::Database> database;
    Sql::Sql session;
    std::vector<StoreDefinition> definitions;
    bool synchronous = false;
    std::atomic<bool> drainScheduled{false};
    std::unique_ptr<Json::CharReader> jsonReader;
    // The index words items have now, by item, for the open transaction; flushIndexWords brings
    // the index to them before its commit. An item with no words here is not touched.
    std::map<std::string, std::vector<StoreWord>> bufferedWords;

    std::optional<Sql::Statement> selectItem, insertItem, updateItem, deleteItem;
    std::optional<Sql::Statement> selectContent, selectContentsOfItem, insertContent, updateContent, deleteContent;
    std::optional<Sql::Statement> deleteContents;
    std::optional<Sql::Statement> insertPosting, updatePosting, deletePosting, postingsOfWord;
    std::optional<Sql::Statement> markPending, postingsOfPrefix;
    std::optional<Sql::Statement> newSegment, addSegment, segmentsOfLevel, deleteSegment, deleteSegmentPostings;
    std::optional<Sql::Statement> wordsOfItem, insertItemWords, updateItemWords, deleteItemWords;

    explicit Impl(std::shared_ptr<Sql::Database> db) : database(std::move(db)), session(database) {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        jsonReader.reset(builder.newCharReader());
    }

    void createSchema() {
        // The factory's 200 pages (800 KB) are too few for a word index: a batch touches pages
        // all over its B-tree, and each one pushed out of the cache mid-transaction is encrypted,
        // written and later read back and decrypted. This file's connection keeps up to 8 MB.
        session.execute("PRAGMA cache_size = 2000");
        session.execute(
            "CREATE TABLE IF NOT EXISTS store_items ("
            " id TEXT PRIMARY KEY NOT NULL, enrichment TEXT NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS store_contents ("
            " id TEXT NOT NULL, key TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY (id, key)) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS store_index_definitions ("
            " definition_id INTEGER PRIMARY KEY, content_key TEXT NOT NULL, position INTEGER NOT NULL,"
            " definition TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS store_index_pending (id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID");
        migrateOlderIndex();
        session.execute(
            "CREATE TABLE IF NOT EXISTS store_postings ("
            " segment INTEGER NOT NULL, definition_id INTEGER NOT NULL, word TEXT NOT NULL, ids BLOB NOT NULL,"
            " PRIMARY KEY (segment, definition_id, word)) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS store_item_words (id TEXT PRIMARY KEY NOT NULL, words BLOB NOT NULL)"
            " WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS store_word_segments (segment INTEGER PRIMARY KEY, level INTEGER NOT NULL)");
        selectItem = session.prepare("SELECT enrichment FROM store_items WHERE id = ?");
        // Writes are plain inserts and updates of one row, never INSERT OR REPLACE: a statement that
        // may replace rows keeps a statement journal, and the codec encrypts every page it copies
        // there, which made such upserts the dearest statements of a batch.
        insertItem = session.prepare("INSERT INTO store_items (id, enrichment) VALUES (?, ?)");
        updateItem = session.prepare("UPDATE store_items SET enrichment = ? WHERE id = ?");
        deleteItem = session.prepare("DELETE FROM store_items WHERE id = ?");
        selectContent = session.prepare("SELECT text FROM store_contents WHERE id = ? AND key = ?");
        selectContentsOfItem = session.prepare("SELECT key, text FROM store_contents WHERE id = ?");
        insertContent = session.prepare("INSERT INTO store_contents (id, key, text) VALUES (?, ?, ?)");
        updateContent = session.prepare("UPDATE store_contents SET text = ? WHERE id = ? AND key = ?");
        deleteContent = session.prepare("DELETE FROM store_contents WHERE id = ? AND key = ?");
        deleteContents = session.prepare("DELETE FROM store_contents WHERE id = ?");
        insertPosting =
            session.prepare("INSERT INTO store_postings (segment, definition_id, word, ids) VALUES (?, ?, ?, ?)");
        updatePosting =
            session.prepare("UPDATE store_postings SET ids = ? WHERE segment = ? AND definition_id = ? AND word = ?");
        deletePosting =
            session.prepare("DELETE FROM store_postings WHERE segment = ? AND definition_id = ? AND word = ?");
        markPending = session.prepare("INSERT OR IGNORE INTO store_index_pending (id) VALUES (?)");
        // One seek per segment (the segment leads the key).
        postingsOfWord = session.prepare(
            "SELECT segment, ids FROM store_postings WHERE segment IN (SELECT segment FROM store_word_segments)"
            " AND definition_id = ? AND word = ?");
        postingsOfPrefix = session.prepare(
            "SELECT segment, ids FROM store_postings WHERE segment IN (SELECT segment FROM store_word_segments)"
            " AND definition_id = ? AND word >= ? AND word < ?");
        newSegment = session.prepare("SELECT COALESCE(MAX(segment), 0) + 1 FROM store_word_segments");
        addSegment = session.prepare("INSERT INTO store_word_segments (segment, level) VALUES (?, ?)");
        segmentsOfLevel = session.prepare("SELECT segment FROM store_word_segments WHERE level = ? ORDER BY segment");
        deleteSegment = session.prepare("DELETE FROM store_word_segments WHERE segment = ?");
        deleteSegmentPostings = session.prepare("DELETE FROM store_postings WHERE segment = ?");
        wordsOfItem = session.prepare("SELECT words FROM store_item_words WHERE id = ?");
        insertItemWords = session.prepare("INSERT INTO store_item_words (id, words) VALUES (?, ?)");
        updateItemWords = session.prepare("UPDATE store_item_words SET words = ? WHERE id = ?");
        deleteItemWords = session.prepare("DELETE FROM store_item_words WHERE id = ?");
    }

    // A file with an index of an older form (one row per word: store_index, or store_words with
    // store_word_items): its words and segments go, and every item is indexed again (soon, in the
    // background, as after a crash).
    void migrateOlderIndex() {
        auto old = session.prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name IN ('store_index', 'store_words',"
            " 'store_word_items')");
        const bool found = old.step();
        old.reset();
        if (!found) return;
        Sql::Transaction transaction(session);
        session.execute(
            "DROP TABLE IF EXISTS store_index; DROP TABLE IF EXISTS store_words;"
            " DROP TABLE IF EXISTS store_word_items; DROP TABLE IF EXISTS store_word_segments;"
            "INSERT OR IGNORE INTO store_index_pending (id)"
            " SELECT id FROM store_items UNION SELECT id FROM store_contents");
        transaction.commit();
    }

    void loadDefinitions() {
        definitions.clear();
        auto statement =
            session.prepare("SELECT definition_id, content_key, definition FROM store_index_definitions ORDER BY "
                            "content_key, position");
        while (statement.step()) {
            StoreDefinition definition = storeParseDefinition(statement.text(2), statement.text(1));
            definition.definitionId = statement.integer(0);
            definitions.push_back(std::move(definition));
        }
    }

    bool readItem(const std::string& id, std::string& enrichment) {
        selectItem->reset();
        selectItem->bind(1, Sql::bind(id));
        const bool found = selectItem->step();
        if (found) enrichment = selectItem->text(0);
        selectItem->reset();
        return found;
    }

    bool readContent(const std::string& id, const std::string& key, std::string& text) {
        selectContent->reset();
        selectContent->bind(1, Sql::bind(id)).bind(2, Sql::bind(key));
        const bool found = selectContent->step();
        if (found) text = selectContent->text(0);
        selectContent->reset();
        return found;
    }

    void writeContent(const std::string& id, const std::string& key, const std::string& text) {
        if (text.empty()) {
            deleteContent->reset();
            deleteContent->bind(1, Sql::bind(id)).bind(2, Sql::bind(key)).run();
        } else {
            updateContent->reset();
            updateContent->bind(1, Sql::bind(text)).bind(2, Sql::bind(id)).bind(3, Sql::bind(key)).run();
            if (session.changes() > 0) return;
            insertContent->reset();
            insertContent->bind(1, Sql::bind(id)).bind(2, Sql::bind(key)).bind(3, Sql::bind(text)).run();
        }
    }

    void writeItem(const std::string& id, const std::string& enrichment, bool existed) {
        if (existed) {
            updateItem->reset();
            updateItem->bind(1, Sql::bind(enrichment)).bind(2, Sql::bind(id)).run();
        } else {
            insertItem->reset();
            insertItem->bind(1, Sql::bind(id)).bind(2, Sql::bind(enrichment)).run();
        }
    }

    bool parseObject(const std::string& text, Json::Value& out) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos || text[first] != '{') return false;  // no object: no parse
        std::string errors;
        try {
            return jsonReader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
        } catch (const std::exception&) {
            return false;  // JsonCpp throws on deep nesting: such an enrichment is no object to index
        }
    }

    // Rewrites the index words of one item from its enrichment and contents.
    void reindexItem(const std::string& id) {
        // Without definitions the index is empty (replacing them rewrote it), so nothing to delete.
        if (definitions.empty()) return;
        auto& buffered = bufferedWords[id];
        buffered.clear();
        std::vector<std::string> words;
        const auto indexSource = [&](const std::string& contentKey, const std::string& source) {
            Json::Value parsed;
            const bool isObject = parseObject(source, parsed);
            for (const auto& definition : definitions) {
                if (definition.contentKey != contentKey) continue;
                words.clear();
                storeWordsOf(definition, source, isObject ? &parsed : nullptr, words);
                for (auto& word : words) buffered.emplace_back(definition.definitionId, std::move(word));
            }
        };
        std::string enrichment;
        if (readItem(id, enrichment)) indexSource(std::string(), enrichment);
        bool anyContentDefinition = false;
        for (const auto& definition : definitions) anyContentDefinition |= !definition.contentKey.empty();
        if (!anyContentDefinition) return;
        std::vector<std::pair<std::string, std::string>> contents;
        selectContentsOfItem->reset();
        selectContentsOfItem->bind(1, Sql::bind(id));
        while (selectContentsOfItem->step())
            contents.emplace_back(selectContentsOfItem->text(0), selectContentsOfItem->text(1));
        for (const auto& [key, text] : contents)
            if (!key.empty()) indexSource(key, text);
    }

    // Brings the index to the buffered words; every transaction that indexed calls it before its
    // commit. The words items lost go from whatever segments hold them, each posting list rewritten
    // once for all its lost ids; the new words go into one new segment, a row per distinct word.
    void flushIndexWords() {
        // Keys and ids point into bufferedWords, which stays untouched until the end.
        std::map<StoreWord, std::vector<const std::string*>> gained;
        std::map<StoreWord, std::vector<const std::string*>> lost;
        for (auto& [id, words] : bufferedWords) {
            std::sort(words.begin(), words.end());
            words.erase(std::unique(words.begin(), words.end()), words.end());
            bool stored = false;
            const std::vector<StoreWord> held = readItemWords(id, stored);
            if (held == words && (stored || words.empty())) continue;
            std::size_t h = 0, w = 0;
            while (h < held.size() || w < words.size()) {
                if (w == words.size() || (h < held.size() && held[h] < words[w])) {
                    lost[held[h++]].push_back(&id);
                } else if (h == held.size() || words[w] < held[h]) {
                    gained[words[w++]].push_back(&id);
                } else {
                    ++h;
                    ++w;
                }
            }
            if (words.empty()) {
                deleteItemWords->reset();
                deleteItemWords->bind(1, Sql::bind(id)).run();
            } else if (stored) {
                updateItemWords->reset();
                updateItemWords->bind(1, Sql::bind(storeEncodeWords(words))).bind(2, Sql::bind(id)).run();
            } else {
                insertItemWords->reset();
                insertItemWords->bind(1, Sql::bind(id)).bind(2, Sql::bind(storeEncodeWords(words))).run();
            }
        }
        // bufferedWords is a map by id, so every id list is in byte order already.
        for (const auto& [word, ids] : lost) removeFromPostings(word, ids);
        if (!gained.empty()) {
            const std::int64_t segment = addSegmentOfLevel(0);
            std::vector<std::string_view> ids;
            for (const auto& [word, gainedIds] : gained) {
                ids.clear();
                for (const auto* id : gainedIds) ids.emplace_back(*id);
                writePosting(segment, word, storeEncodeIds(ids));
            }
        }
        bufferedWords.clear();
        if (!gained.empty()) mergeFullLevels();
    }

    std::vector<StoreWord> readItemWords(const std::string& id, bool& stored) {
        wordsOfItem->reset();
        wordsOfItem->bind(1, Sql::bind(id));
        std::vector<StoreWord> words;
        stored = wordsOfItem->step();
        if (stored) words = storeDecodeWords(wordsOfItem->blob(0));
        wordsOfItem->reset();
        return words;
    }

    void removeFromPostings(const StoreWord& word, const std::vector<const std::string*>& ids) {
        std::vector<std::pair<std::int64_t, platform::Data>> postings;
        postingsOfWord->reset();
        postingsOfWord->bind(1, Sql::bind(word.first)).bind(2, Sql::bind(word.second));
        while (postingsOfWord->step()) postings.emplace_back(postingsOfWord->integer(0), postingsOfWord->blob(1));
        postingsOfWord->reset();
        StoreIdList list;
        for (const auto& [segment, blob] : postings) {
            list.clear();
            list.decode(blob);
            const std::vector<std::string_view> held = storeWithout(list, ids);
            if (held.size() == list.size()) continue;
            if (held.empty()) {
                deletePosting->reset();
                deletePosting->bind(1, Sql::bind(segment)).bind(2, Sql::bind(word.first)).bind(3, Sql::bind(word.second));
                deletePosting->run();
            } else {
                updatePosting->reset();
                updatePosting->bind(1, Sql::bind(storeEncodeIds(held)))
                    .bind(2, Sql::bind(segment))
                    .bind(3, Sql::bind(word.first))
                    .bind(4, Sql::bind(word.second))
                    .run();
            }
        }
    }

    std::int64_t addSegmentOfLevel(std::int64_t level) {
        newSegment->reset();
        newSegment->step();
        const std::int64_t segment = newSegment->integer(0);
        newSegment->reset();
        addSegment->reset();
        addSegment->bind(1, Sql::bind(segment)).bind(2, Sql::bind(level)).run();
        return segment;
    }

    void writePosting(std::int64_t segment, const StoreWord& word, platform::Data ids) {
        insertPosting->reset();
        insertPosting->bind(1, Sql::bind(segment))
            .bind(2, Sql::bind(word.first))
            .bind(3, Sql::bind(word.second))
            .bind(4, Sql::bind(std::move(ids)))
            .run();
    }

    // Merges every level that holds kStoreMergeFan segments into one segment of the next level,
    // inside the caller's transaction.
    void mergeFullLevels() {
        for (std::int64_t level = 0;; ++level) {
            std::vector<std::int64_t> segments;
            segmentsOfLevel->reset();
            segmentsOfLevel->bind(1, Sql::bind(level));
            while (segmentsOfLevel->step()) segments.push_back(segmentsOfLevel->integer(0));
            segmentsOfLevel->reset();
            if (segments.size() < kStoreMergeFan) return;
            mergeSegments(segments, level + 1);
        }
    }

    // A k-way merge of the segments' posting lists, each segment read in word order, into a new
    // segment written in word order (the lists of one word joined); then the old segments go. The
    // new segment sorts after every segment read, so the readers never meet a row written
    // meanwhile.
    void mergeSegments(const std::vector<std::int64_t>& segments, std::int64_t level) {
        const std::int64_t merged = addSegmentOfLevel(level);
        struct Source {
            explicit Source(Sql::Statement s) : statement(std::move(s)) {}
            Sql::Statement statement;
            StoreWord word;
            platform::Data ids;
            bool next() {
                if (!statement.step()) return false;
                word.first = statement.integer(0);
                word.second = statement.text(1);
                ids = statement.blob(2);
                return true;
            }
        };
        std::vector<std::unique_ptr<Source>> sources;
        for (const auto segment : segments) {
            auto source = std::make_unique<Source>(session.prepare(
                "SELECT definition_id, word, ids FROM store_postings WHERE segment = ? ORDER BY definition_id, word"));
            source->statement.bind(1, Sql::bind(segment));
            if (source->next()) sources.push_back(std::move(source));
        }
        const auto after = [](const std::unique_ptr<Source>& a, const std::unique_ptr<Source>& b) {
            return a->word > b->word;
        };
        std::make_heap(sources.begin(), sources.end(), after);
        // Each segment holds a word once, so the lists of one word are one per segment. A word
        // of one segment only keeps its blob as it is.
        std::vector<platform::Data> lists;
        std::vector<StoreIdList> decoded;
        std::vector<std::string_view> ids, joined;
        while (!sources.empty()) {
            std::pop_heap(sources.begin(), sources.end(), after);
            const StoreWord word = sources.back()->word;
            lists.clear();
            do {
                if (lists.size() > 0) std::pop_heap(sources.begin(), sources.end(), after);
                lists.push_back(std::move(sources.back()->ids));
                if (sources.back()->next()) std::push_heap(sources.begin(), sources.end(), after);
                else sources.pop_back();
            } while (!sources.empty() && sources.front()->word == word);
            if (lists.size() == 1) {
                writePosting(merged, word, std::move(lists.front()));
                continue;
            }
            decoded.resize(lists.size());
            ids.clear();
            for (std::size_t i = 0; i < lists.size(); ++i) {
                decoded[i].clear();
                decoded[i].decode(lists[i]);
                const std::vector<std::string_view> more = decoded[i].views();
                joined.clear();
                std::set_union(ids.begin(), ids.end(), more.begin(), more.end(), std::back_inserter(joined));
                ids.swap(joined);
            }
            writePosting(merged, word, storeEncodeIds(ids));
        }
        for (const auto segment : segments) {
            deleteSegmentPostings->reset();
            deleteSegmentPostings->bind(1, Sql::bind(segment)).run();
            deleteSegment->reset();
            deleteSegment->bind(1, Sql::bind(segment)).run();
        }
    }

    // After a change to an item, inside the writing transaction.
    void touched(const std::string& id) {
        if (synchronous) {
            reindexItem(id);
        } else {
            markPending->reset();
            markPending->bind(1, Sql::bind(id)).run();
        }
    }

    // Indexes every marked item; true when there was any. Caller holds the connection's lock and
    // has no transaction open.
    bool drainPending() {
        bool any = false;
        for (;;) {
            Sql::Transaction transaction(session);
            bufferedWords.clear();  // nothing of a failed transaction before
            std::vector<std::string> ids;
            auto select = session.prepare("SELECT id FROM store_index_pending LIMIT 512");
            while (select.step()) ids.push_back(select.text(0));
            if (ids.empty()) return any;
            auto remove = session.prepare("DELETE FROM store_index_pending WHERE id = ?");
            for (const auto& id : ids) {
                reindexItem(id);
                remove.reset();
                remove.bind(1, Sql::bind(id)).run();
            }
            flushIndexWords();
            transaction.commit();
            any = true;
            if (ids.size() < kStoreDrainBatch) return any;
        }
    }

    // Indexes the marked items soon on the global queue; one run at a time is enough.
    static void scheduleDrain(const std::shared_ptr<Store>& store) {
        if (store->impl_->drainScheduled.exchange(true)) return;
        std::weak_ptr<Store> weak = store;
        Tarvo::Async::schedule([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->impl_->drainScheduled = false;
            auto lock = self->impl_->database->lock();
            self->impl_->drainPending();
        });
    }

    bool hasPending() {
        auto select = session.prepare("SELECT 1 FROM store_index_pending LIMIT 1");
        const bool any = select.step();
        select.reset();
        return any;
    }

    // Replaces the definitions of one scope when they differ; then indexes everything again.
    void replaceDefinitions(const std::string& contentKey, const std::vector<std::string>& texts) {
        auto lock = database->lock();
        std::vector<std::string> current;
        for (const auto& definition : definitions)
            if (definition.contentKey == contentKey) current.push_back(definition.text);
        if (current == texts) return;
        Sql::Transaction transaction(session);
        bufferedWords.clear();  // nothing of a failed transaction before
        auto remove = session.prepare("DELETE FROM store_index_definitions WHERE content_key = ?");
        remove.bind(1, Sql::bind(contentKey)).run();
        auto insert = session.prepare(
            "INSERT INTO store_index_definitions (content_key, position, definition) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            insert.reset();
            insert.bind(1, Sql::bind(contentKey)).bind(2, Sql::bind(i)).bind(3, Sql::bind(texts[i])).run();
        }
        loadDefinitions();
        reindexAll();
        flushIndexWords();
        transaction.commit();
    }

    void reindexAll() {
        session.execute(
            "DELETE FROM store_postings; DELETE FROM store_word_segments; DELETE FROM store_item_words;"
            " DELETE FROM store_index_pending");
        std::vector<std::string> ids;
        auto select = session.prepare("SELECT id FROM store_items UNION SELECT id FROM store_contents");
        while (select.step()) ids.push_back(select.text(0));
        for (const auto& id : ids) reindexItem(id);
    }

    std::vector<std::string> matchWord(const StoreDefinition& definition, const std::string& word,
                                       std::size_t prefixMinimum) {
        std::vector<std::string> ids;
        if (word.empty()) return ids;
        const bool prefix = storeCharacterCount(word) >= prefixMinimum;
        Sql::Statement& statement = prefix ? *postingsOfPrefix : *postingsOfWord;
        statement.reset();
        statement.bind(1, Sql::bind(definition.definitionId)).bind(2, Sql::bind(word));
        // No UTF-8 text holds the byte 0xFF, so every word that begins with `word` sorts below this.
        if (prefix) statement.bind(3, Sql::bind(word + '\xff'));
        StoreIdList list;
        while (statement.step()) list.decode(statement.blob(1));
        ids.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) ids.emplace_back(list[i]);
        return ids;
    }
};

Store::SearchPathList::SearchPathList(SearchMode mode)
    : prefixMinimum_(mode == SearchMode::Exact ? SIZE_MAX : 1) {}

Store::SearchPathList::SearchPathList(int prefixMinimum)
    : prefixMinimum_(prefixMinimum < 1 ? 1 : static_cast<std::size_t>(prefixMinimum)) {}

Store::SearchPathList& Store::SearchPathList::add(SearchPath path) {
    paths_.push_back(std::move(path));
    return *this;
}

std::shared_ptr<Store> Store::create(std::shared_ptr<Sql::Database> database, std::shared_ptr<MetaData> metaData) {
    if (!database) throw KXInvalidArgumentException("Argument is null: database");
    if (!metaData) throw KXInvalidArgumentException("Argument is null: metaData");
    auto store = std::make_shared<Store>(Passkey(), std::move(database), std::move(metaData));
    bool pending = false;
    {
        auto lock = store->impl_->database->lock();
        pending = store->impl_->hasPending();
    }
    // Marks left by an earlier run (a crash before the background indexing) are indexed now.
    if (pending) Impl::scheduleDrain(store);
    return store;
}

Store::Store(const Passkey&, std::shared_ptr<Sql::Database> database, std::shared_ptr<MetaData> metaData)
    : impl_(std::make_unique<Impl>(std::move(database))), metaData_(std::move(metaData)) {
    auto lock = impl_->database->lock();
    impl_->createSchema();
    impl_->loadDefinitions();
}

Store::~Store() = default;

// ---- Listeners

void Store::connectOnAddOrUpdate(AddOrUpdateFunction function) {
    AddOrUpdateFunction old;  // released after the lock
    std::lock_guard lock(listenersMutex_);
    old.swap(onAddOrUpdate_);
    onAddOrUpdate_ = std::move(function);
}

void Store::connectOnErase(EraseFunction function) {
    EraseFunction old;  // released after the lock
    std::lock_guard lock(listenersMutex_);
    old.swap(onErase_);
    onErase_ = std::move(function);
}

void Store::connectOnContentDone(ContentDoneFunction function) {
    ContentDoneFunction old;  // released after the lock
    std::lock_guard lock(listenersMutex_);
    old.swap(onContentDone_);
    onContentDone_ = std::move(function);
}

void Store::connectOnResync(ResyncFunction function) {
    const bool connecting = static_cast<bool>(function);
    {
        std::lock_guard lock(listenersMutex_);
        onResync_ = std::move(function);
    }
    // The mark is taken by exactly one of this call and a reawaken racing with it (the removal is
    // one statement), so the pending reawaken is heard once.
    if (!connecting || !metaData_->remove(MetaData::kPendingResyncKey)) return;
    ResyncFunction listener;
    {
        std::lock_guard lock(listenersMutex_);
        listener = onResync_;
    }
    if (listener) listener(ResyncReason::Reawakened);
    else metaData_->set(MetaData::kPendingResyncKey, 1);
}

void Store::disconnectAll() {
    AddOrUpdateFunction addOrUpdate;
    EraseFunction erase;
    ResyncFunction resync;
    ContentDoneFunction contentDone;
    std::lock_guard lock(listenersMutex_);
    addOrUpdate.swap(onAddOrUpdate_);
    erase.swap(onErase_);
    resync.swap(onResync_);
    contentDone.swap(onContentDone_);
}

// ---- Reads

std::int64_t Store::count() const {
    auto lock = impl_->database->lock();
    auto statement = impl_->session.prepare("SELECT count(*) FROM store_items");
    statement.step();
    const std::int64_t result = statement.integer(0);
    statement.reset();
    return result;
}

bool Store::hasEnrichment(const std::string& id) const {
    std::string ignored;
    return fetchEnrichment(id, ignored);
}

std::vector<std::string> Store::hasEnrichment(const std::vector<std::string>& ids) const {
    std::vector<std::string> held;
    auto lock = impl_->database->lock();
    std::string ignored;
    for (const auto& id : ids)
        if (impl_->readItem(id, ignored)) held.push_back(id);
    return held;
}

bool Store::fetchEnrichment(const std::string& id, std::string& out) const {
    auto lock = impl_->database->lock();
    return impl_->readItem(id, out);
}

namespace {

std::vector<ItemCursor::Item> storeReadItems(Sql::Statement& statement) {
    std::vector<ItemCursor::Item> items;
    while (statement.step()) items.push_back({statement.text(0), statement.text(1)});
    return items;
}

}  // namespace

ItemCursor Store::list() const {
    auto lock = impl_->database->lock();
    auto statement = impl_->session.prepare("SELECT id, enrichment FROM store_items ORDER BY id");
    return ItemCursor(storeReadItems(statement));
}

ItemCursor Store::list(const std::string& startId, bool older, int count) const {
    const int limit = count < 1 ? kStoreDefaultListCount : count;
    auto lock = impl_->database->lock();
    auto& session = impl_->session;
    std::optional<Sql::Statement> statement;
    if (older && startId.empty()) {
        statement = session.prepare("SELECT id, enrichment FROM store_items ORDER BY id DESC LIMIT ?");
        statement->bind(1, Sql::bind(limit));
    } else if (older) {
        statement = session.prepare("SELECT id, enrichment FROM store_items WHERE id < ? ORDER BY id DESC LIMIT ?");
        statement->bind(1, Sql::bind(startId)).bind(2, Sql::bind(limit));
    } else if (startId.empty()) {
        statement = session.prepare("SELECT id, enrichment FROM store_items ORDER BY id ASC LIMIT ?");
        statement->bind(1, Sql::bind(limit));
    } else {
        statement = session.prepare("SELECT id, enrichment FROM store_items WHERE id > ? ORDER BY id ASC LIMIT ?");
        statement->bind(1, Sql::bind(startId)).bind(2, Sql::bind(limit));
    }
    return ItemCursor(storeReadItems(*statement));
}

ItemCursor Store::list(const std::string& id) const {
    std::string enrichment;
    if (!fetchEnrichment(id, enrichment)) return ItemCursor();
    return ItemCursor({{id, std::move(enrichment)}});
}

ItemCursor Store::list(const std::vector<std::string>& ids, bool older) const {
    std::vector<ItemCursor::Item> items;
    {
        auto lock = impl_->database->lock();
        std::string enrichment;
        for (const auto& id : ids)
            if (impl_->readItem(id, enrichment)) items.push_back({id, enrichment});
    }
    std::sort(items.begin(), items.end(), [older](const auto& a, const auto& b) { return older ? b.id < a.id : a.id < b.id; });
    items.erase(std::unique(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.id == b.id; }),
                items.end());
    return ItemCursor(std::move(items));
}

bool Store::hasContent(const std::string& id, const std::string& key) const {
    std::string ignored;
    return fetchContent(id, key, ignored);
}

bool Store::fetchContent(const std::string& id, const std::string& key, std::string& out) const {
    auto lock = impl_->database->lock();
    return impl_->readContent(id, key, out);
}

// ---- Writes

bool Store::addOrUpdateContent(const std::string& id, const std::string& key, const std::string& text, bool force) {
    if (id.empty() || key.empty()) return false;
    {
        auto lock = impl_->database->lock();
        Sql::Transaction transaction(impl_->session);
        impl_->bufferedWords.clear();  // nothing of a failed transaction before
        std::string ignored;
        if (!force && !impl_->readItem(id, ignored)) return false;
        impl_->writeContent(id, key, text);
        bool indexed = false;
        for (const auto& definition : impl_->definitions) indexed |= definition.contentKey == key;
        if (indexed) impl_->touched(id);
        impl_->flushIndexWords();
        transaction.commit();
    }
    if (!impl_->synchronous) Impl::scheduleDrain(shared_from_this());
    return true;
}

void Store::eraseContentsWithoutHeader() {
    auto lock = impl_->database->lock();
    Sql::Transaction transaction(impl_->session);
    impl_->bufferedWords.clear();  // nothing of a failed transaction before
    std::vector<std::string> ids;
    {
        auto select = impl_->session.prepare(
            "SELECT DISTINCT id FROM store_contents WHERE id NOT IN (SELECT id FROM store_items)");
        while (select.step()) ids.push_back(select.text(0));
    }
    for (const auto& id : ids) {
        impl_->deleteContents->reset();
        impl_->deleteContents->bind(1, Sql::bind(id)).run();
        impl_->bufferedWords[id].clear();  // no item, no contents: no words
    }
    impl_->flushIndexWords();
    transaction.commit();
}

void Store::addAutoIndex(const std::string& d1, const std::string& d2, const std::string& d3, const std::string& d4,
                         const std::string& d5, const std::string& d6, const std::string& d7, const std::string& d8,
                         const std::string& d9) {
    std::vector<std::string> texts;
    for (const std::string* d : {&d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8, &d9})
        if (!d->empty()) texts.push_back(*d);
    impl_->replaceDefinitions(std::string(), texts);
}

void Store::addAutoIndexContent(const std::string& key, const std::string& d1, const std::string& d2,
                                const std::string& d3, const std::string& d4, const std::string& d5,
                                const std::string& d6, const std::string& d7, const std::string& d8) {
    if (key.empty()) throw KXInvalidArgumentException("Argument is null: key");
    std::vector<std::string> texts;
    for (const std::string* d : {&d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8})
        if (!d->empty()) texts.push_back(*d);
    impl_->replaceDefinitions(key, texts);
}

void Store::synchronousIndexing(bool synchronous) {
    auto lock = impl_->database->lock();
    impl_->synchronous = synchronous;
    // Whatever is still marked is indexed now, so that "synchronous" holds from here on.
    if (synchronous) impl_->drainPending();
}

// ---- Search

std::shared_ptr<Index::MatchSet> Store::indexMatch(const SearchPathList& paths, const std::string& text) const {
    auto lock = impl_->database->lock();
    impl_->drainPending();

    std::vector<const StoreDefinition*> splitting;
    std::vector<const StoreDefinition*> whole;
    for (const auto& path : paths.paths()) {
        const StoreDefinition wanted = storeParseDefinition(path.definition(), path.contentKey());
        for (const auto& definition : impl_->definitions) {
            if (definition.canonical != wanted.canonical) continue;
            ((definition.options & kStoreOptionSplit) ? splitting : whole).push_back(&definition);
            break;
        }
    }

    auto result = Index::MatchSet::create();
    if (!splitting.empty()) {
        const auto words = storeSplitWords(text, SIZE_MAX);
        std::shared_ptr<Index::MatchSet> all;
        for (const auto& word : words) {
            std::vector<std::string> ids;
            for (const auto* definition : splitting) {
                auto found = impl_->matchWord(*definition, storeNormalizeWord(word, definition->options),
                                              paths.prefixMinimum());
                ids.insert(ids.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
            }
            auto wordSet = Index::MatchSet::create(std::move(ids));
            if (!all) all = std::move(wordSet);
            else all->intersectWith(*wordSet);
            if (all->empty()) break;
        }
        if (all) result->unionWith(*all);
    }
    for (const auto* definition : whole) {
        auto found = impl_->matchWord(*definition, storeNormalizeWord(text, definition->options), paths.prefixMinimum());
        result->unionWith(*Index::MatchSet::create(std::move(found)));
    }
    return result;
}

IdCursor Store::indexSearch(const SearchPathList& paths, const std::string& text) const {
    return cursor(indexMatch(paths, text));
}

IdCursor Store::cursor(const std::shared_ptr<Index::MatchSet>& matches) const {
    if (!matches) return IdCursor();
    return IdCursor(matches->ids());
}

// ---- Sync entry points

namespace {

struct StoreNotice {
    bool erased = false;
    std::string id;
    std::string original;
    std::string enrichment;
};

}  // namespace

void Store::applyServerEvents(const std::vector<Event>& events, const std::function<bool(const std::string& id)>& pinned) {
    std::vector<StoreNotice> notices;
    notices.reserve(events.size());
    {
        auto lock = impl_->database->lock();
        // Asked under the lock: a local edit pins its items before it waits for this lock to apply
        // itself, so an edit not pinned yet applies after this batch and its optimistic form wins.
        std::vector<bool> skipped(events.size());
        for (std::size_t i = 0; i < events.size(); ++i)
            skipped[i] = events[i].id.empty() || (pinned && pinned(events[i].id));
        Sql::Transaction transaction(impl_->session);
        impl_->bufferedWords.clear();  // nothing of a failed transaction before
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event& event = events[i];
            if (skipped[i]) continue;
            StoreNotice notice;
            notice.id = event.id;
            const bool existed = impl_->readItem(event.id, notice.original);
            if (event.kind == Event::Kind::Erase) {
                impl_->deleteItem->reset();
                impl_->deleteItem->bind(1, Sql::bind(event.id)).run();
                impl_->deleteContents->reset();
                impl_->deleteContents->bind(1, Sql::bind(event.id)).run();
                impl_->touched(event.id);
                if (!existed) continue;
                notice.erased = true;
            } else {
                impl_->writeItem(event.id, event.enrichment, existed);
                for (const auto& [key, text] : event.contents)
                    if (!key.empty()) impl_->writeContent(event.id, key, text);
                impl_->touched(event.id);
                notice.enrichment = event.enrichment;
            }
            notices.push_back(std::move(notice));
        }
        impl_->flushIndexWords();
        transaction.commit();
    }
    if (!impl_->synchronous) Impl::scheduleDrain(shared_from_this());

    AddOrUpdateFunction onAddOrUpdate;
    EraseFunction onErase;
    ContentDoneFunction onContentDone;
    {
        std::lock_guard lock(listenersMutex_);
        onAddOrUpdate = onAddOrUpdate_;
        onErase = onErase_;
        onContentDone = onContentDone_;
    }
    for (const auto& notice : notices) {
        if (notice.erased) {
            if (onErase) onErase(notice.id, notice.original);
        } else if (onAddOrUpdate) {
            onAddOrUpdate(notice.id, notice.original, notice.enrichment);
        }
    }
    if (onContentDone) onContentDone();
}

std::vector<Store::AppliedStep> Store::applyLocalEdits(const std::vector<Event>& events) {
    std::vector<AppliedStep> steps;
    auto lock = impl_->database->lock();
    Sql::Transaction transaction(impl_->session);
    impl_->bufferedWords.clear();  // nothing of a failed transaction before
    for (const auto& event : events) {
        if (event.id.empty()) continue;
        AppliedStep step;
        step.id = event.id;
        const bool existed = impl_->readItem(event.id, step.oldEnrichment);
        if (event.kind == Event::Kind::Erase) {
            impl_->deleteItem->reset();
            impl_->deleteItem->bind(1, Sql::bind(event.id)).run();
            impl_->deleteContents->reset();
            impl_->deleteContents->bind(1, Sql::bind(event.id)).run();
            impl_->reindexItem(event.id);
            if (!existed) continue;
            step.erased = true;
        } else {
            impl_->writeItem(event.id, event.enrichment, existed);
            for (const auto& [key, text] : event.contents)
                if (!key.empty()) impl_->writeContent(event.id, key, text);
            impl_->reindexItem(event.id);
            step.newEnrichment = event.enrichment;
        }
        steps.push_back(std::move(step));
    }
    impl_->flushIndexWords();
    transaction.commit();
    return steps;
}

void Store::reset() {
    {
        auto lock = impl_->database->lock();
        Sql::Transaction transaction(impl_->session);
        impl_->bufferedWords.clear();  // nothing of a failed transaction before
        impl_->session.execute(
            "DELETE FROM store_items; DELETE FROM store_contents; DELETE FROM store_postings;"
            " DELETE FROM store_word_segments; DELETE FROM store_item_words; DELETE FROM store_index_pending");
        metaData_->clear();
        transaction.commit();
    }
    ResyncFunction listener;
    {
        std::lock_guard lock(listenersMutex_);
        listener = onResync_;
    }
    if (listener) listener(ResyncReason::Reset);
}

void Store::reawaken() {
    // The mark goes in first and is taken back by whoever finds a listener: this call, or a
    // connectOnResync racing with it. Either way the reawaken is heard exactly once.
    metaData_->set(MetaData::kPendingResyncKey, 1);
    {
        std::lock_guard lock(listenersMutex_);
        if (!onResync_) return;
    }
    if (!metaData_->remove(MetaData::kPendingResyncKey)) return;
    ResyncFunction listener;
    {
        std::lock_guard lock(listenersMutex_);
        listener = onResync_;
    }
    if (listener) listener(ResyncReason::Reawakened);
    else metaData_->set(MetaData::kPendingResyncKey, 1);
}

}  // namespace Tarvo::Q
