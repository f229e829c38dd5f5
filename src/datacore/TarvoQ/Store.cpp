#include "src/datacore/TarvoQ/Store.h"

#include <exception>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>

#include "src/datacore/TarvoQ/Index/Definition.h"
#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/Index/WordIndex.h"
#include "src/datacore/TarvoQ/Index/WordSplitter.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/datacore/TarvoUtil/Async.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

// The word index (Index::WordIndex and the classes beside it) keeps the words of the items' texts
// under the registered definitions; this file decides which texts are indexed and when.

namespace Tarvo::Q {

namespace {

constexpr int kStoreDefaultListCount = 100;
// Marked items indexed in one transaction. Each transaction that indexes writes one segment (a row
// per distinct word of its items) and the segments are merged eight at a time, so a backlog taken
// in batches of 4096 writes an eighth of the rows and merges of 512. The background run still ends
// its batch early for an arriving page.
constexpr std::size_t kStoreDrainBatch = 4096;

}  // namespace

// Everything on the file. Guarded by the connection's lock (`Database::lock()`), which every
// method takes (a Transaction holds it): the statements, the definitions and the JSON reader are
// used only under it.
struct Store::Impl {
    std::shared_ptr<Sql::Database> database;
    Sql::Sql session;
    std::vector<Index::Definition> definitions;
    bool synchronous = false;
    std::atomic<bool> drainScheduled{false};
    std::atomic<int> writersWaiting{0};
    std::unique_ptr<Json::CharReader> jsonReader;
    // The posting lists, their segments and each item's words; every transaction that indexed
    // flushes it before its commit.
    Index::WordIndex wordIndex;

    std::optional<Sql::Statement> selectItem, insertItem, updateItem, deleteItem;
    std::optional<Sql::Statement> selectContent, selectContentsOfItem, insertContent, updateContent, deleteContent;
    std::optional<Sql::Statement> deleteContents;
    std::optional<Sql::Statement> markPending;

    explicit Impl(std::shared_ptr<Sql::Database> db) : database(std::move(db)), session(database), wordIndex(session) {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        jsonReader.reset(builder.newCharReader());
    }

    void createSchema() {
        // The factory's 200 pages (800 KB) are too few for a word index: a batch touches pages
        // all over its B-tree, and each one pushed out of the cache mid-transaction is encrypted,
        // written and later read back and decrypted. This file's connection keeps up to 8 MB.
        session.execute("PRAGMA cache_size = 2000");
        // A write-ahead log: a commit appends its pages and syncs once, where a rollback journal
        // syncs the journal, then the file, then removes the journal; readers and the commit's
        // durability are the same.
        session.execute("PRAGMA journal_mode = WAL");
        // The log is copied into the file once it holds 8,000 pages (32 MB) rather than SQLite's
        // 1,000: a page written again and again by successive pages of events (the growing ends
        // of the tables, the word index's segments) is copied once per checkpoint, so fewer
        // checkpoints copy fewer pages. After a checkpoint the log file is cut back to 8 MB.
        session.execute("PRAGMA wal_autocheckpoint = 8000");
        session.execute("PRAGMA journal_size_limit = 8388608");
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
        wordIndex.createSchema();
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
        markPending = session.prepare("INSERT OR IGNORE INTO store_index_pending (id) VALUES (?)");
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
            Index::Definition definition = Index::Definition::parse(statement.text(2), statement.text(1));
            definition.setDefinitionId(statement.integer(0));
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

    // Rewrites the index words of one item from its enrichment and contents. `enrichmentInHand`
    // is the enrichment just written (nothing to read back); `parsedOut` receives the enrichment's
    // object when it was read as one.
    void reindexItem(const std::string& id, const std::string* enrichmentInHand = nullptr,
                     std::optional<Json::Value>* parsedOut = nullptr) {
        // Without definitions the index is empty (replacing them rewrote it), so nothing to delete.
        if (definitions.empty()) return;
        auto& buffered = wordIndex.words(id);
        std::vector<std::string> words;
        const auto indexSource = [&](const std::string& contentKey, const std::string& source, bool keep) {
            bool any = false;
            for (const auto& definition : definitions) any |= definition.contentKey() == contentKey;
            if (!any) return;
            Json::Value parsed;
            const bool isObject = parseObject(source, parsed);
            for (const auto& definition : definitions) {
                if (definition.contentKey() != contentKey) continue;
                words.clear();
                definition.wordsOf(source, isObject ? &parsed : nullptr, words);
                for (auto& word : words) buffered.emplace_back(definition.definitionId(), std::move(word));
            }
            if (keep && isObject && parsedOut != nullptr) *parsedOut = std::move(parsed);
        };
        std::string enrichment;
        if (enrichmentInHand != nullptr) indexSource(std::string(), *enrichmentInHand, true);
        else if (readItem(id, enrichment)) indexSource(std::string(), enrichment, false);
        bool anyContentDefinition = false;
        for (const auto& definition : definitions) anyContentDefinition |= !definition.contentKey().empty();
        if (!anyContentDefinition) return;
        std::vector<std::pair<std::string, std::string>> contents;
        selectContentsOfItem->reset();
        selectContentsOfItem->bind(1, Sql::bind(id));
        while (selectContentsOfItem->step())
            contents.emplace_back(selectContentsOfItem->text(0), selectContentsOfItem->text(1));
        for (const auto& [key, text] : contents)
            if (!key.empty()) indexSource(key, text, false);
    }

    // After a change to an item, inside the writing transaction; the arguments after `id` as
    // reindexItem's.
    void touched(const std::string& id, const std::string* enrichmentInHand = nullptr,
                 std::optional<Json::Value>* parsedOut = nullptr) {
        if (synchronous) {
            reindexItem(id, enrichmentInHand, parsedOut);
        } else {
            markPending->reset();
            markPending->bind(1, Sql::bind(id)).run();
        }
    }

    // Indexes up to one batch of marked items in one transaction; true when more may be left.
    // Caller holds the connection's lock and has no transaction open.
    // With `yielding`, the batch ends early (what it indexed committed) once a writer waits.
    bool drainBatch(bool& any, bool yielding = false) {
        // Nothing marked (a search's usual case): no write transaction to open and roll back.
        if (!hasPending()) return false;
        UnsyncedCommit unsynced(session);
        Sql::Transaction transaction(session);
        wordIndex.discard();  // nothing of a failed transaction before
        std::vector<std::string> ids;
        auto select = session.prepare("SELECT id FROM store_index_pending LIMIT ?");
        select.bind(1, Sql::bind(static_cast<std::int64_t>(kStoreDrainBatch)));
        while (select.step()) ids.push_back(select.text(0));
        if (ids.empty()) return false;
        auto remove = session.prepare("DELETE FROM store_index_pending WHERE id = ?");
        std::size_t done = 0;
        for (const auto& id : ids) {
            reindexItem(id);
            remove.reset();
            remove.bind(1, Sql::bind(id)).run();
            ++done;
            if (yielding && writersWaiting.load(std::memory_order_relaxed) > 0) break;
        }
        wordIndex.flush();
        transaction.commit();
        any = true;
        return done < ids.size() || ids.size() >= kStoreDrainBatch;
    }

    // Indexes every marked item; true when there was any. Caller holds the connection's lock and
    // has no transaction open.
    bool drainPending() {
        bool any = false;
        while (drainBatch(any)) {
        }
        return any;
    }

    // Indexes the marked items soon on the global queue; one run at a time is enough. The run
    // takes the connection one batch at a time and stops while a fetched page waits for it: the
    // page's writer schedules the next run once it is in, and a search indexes what is left
    // before it reads, so the index is never read incomplete.
    static void scheduleDrain(const std::shared_ptr<Store>& store) {
        if (store->impl_->drainScheduled.exchange(true)) return;
        std::weak_ptr<Store> weak = store;
        Tarvo::Async::schedule([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->impl_->drainScheduled = false;
            bool any = false;
            for (;;) {
                if (self->impl_->writersWaiting.load() > 0) return;
                auto lock = self->impl_->database->lock();
                if (self->impl_->writersWaiting.load() > 0) return;
                if (!self->impl_->drainBatch(any, true)) return;
            }
        });
    }

    // Around a transaction that only indexes: its commit appends to the log without syncing it.
    // Nothing is lost by a crash that takes it (its items stay marked, to be indexed again), and
    // the next synced commit syncs the log through it, so every synced commit after it stays.
    struct UnsyncedCommit {
        Sql::Sql& session;
        explicit UnsyncedCommit(Sql::Sql& s) : session(s) { session.execute("PRAGMA synchronous = NORMAL"); }
        ~UnsyncedCommit() {
            try {
                session.execute("PRAGMA synchronous = FULL");
            } catch (const std::exception&) {
            }
        }
        UnsyncedCommit(const UnsyncedCommit&) = delete;
        UnsyncedCommit& operator=(const UnsyncedCommit&) = delete;
    };

    // Held by a writer of server events from before it asks for the connection until it has it.
    struct WaitingWriter {
        std::atomic<int>& count;
        explicit WaitingWriter(std::atomic<int>& c) : count(c) { ++count; }
        ~WaitingWriter() { --count; }
        WaitingWriter(const WaitingWriter&) = delete;
        WaitingWriter& operator=(const WaitingWriter&) = delete;
    };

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
            if (definition.contentKey() == contentKey) current.push_back(definition.text());
        if (current == texts) return;
        Sql::Transaction transaction(session);
        wordIndex.discard();  // nothing of a failed transaction before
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
        wordIndex.flush();
        transaction.commit();
    }

    void reindexAll() {
        wordIndex.clear();
        session.execute("DELETE FROM store_index_pending");
        std::vector<std::string> ids;
        auto select = session.prepare("SELECT id FROM store_items UNION SELECT id FROM store_contents");
        while (select.step()) ids.push_back(select.text(0));
        for (const auto& id : ids) reindexItem(id);
    }

    std::vector<std::string> matchWord(const Index::Definition& definition, const std::string& word,
                                       std::size_t prefixMinimum) {
        return wordIndex.match(definition.definitionId(), word,
                               Index::WordSplitter::characterCount(word) >= prefixMinimum);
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

Store::ListenersId Store::addListeners(Listeners listeners) {
    auto set = std::make_shared<const Listeners>(std::move(listeners));
    std::lock_guard lock(listenersMutex_);
    moreListeners_.emplace_back(++nextListenersId_, std::move(set));
    return nextListenersId_;
}

void Store::removeListeners(ListenersId id) {
    std::shared_ptr<const Listeners> removed;  // released after the lock
    std::lock_guard lock(listenersMutex_);
    for (auto it = moreListeners_.begin(); it != moreListeners_.end(); ++it)
        if (it->first == id) {
            removed = std::move(it->second);
            moreListeners_.erase(it);
            return;
        }
}

std::vector<std::shared_ptr<const Store::Listeners>> Store::moreListeners() const {
    std::vector<std::shared_ptr<const Listeners>> sets;
    std::lock_guard lock(listenersMutex_);
    for (const auto& [id, set] : moreListeners_) sets.push_back(set);
    return sets;
}

void Store::tellMoreListenersOfResync(ResyncReason reason) const {
    for (const auto& set : moreListeners())
        if (set->resync) set->resync(reason);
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
        impl_->wordIndex.discard();  // nothing of a failed transaction before
        std::string ignored;
        if (!force && !impl_->readItem(id, ignored)) return false;
        impl_->writeContent(id, key, text);
        bool indexed = false;
        for (const auto& definition : impl_->definitions) indexed |= definition.contentKey() == key;
        if (indexed) impl_->touched(id);
        impl_->wordIndex.flush();
        transaction.commit();
    }
    if (!impl_->synchronous) Impl::scheduleDrain(shared_from_this());
    return true;
}

void Store::eraseContentsWithoutHeader() {
    auto lock = impl_->database->lock();
    Sql::Transaction transaction(impl_->session);
    impl_->wordIndex.discard();  // nothing of a failed transaction before
    std::vector<std::string> ids;
    {
        auto select = impl_->session.prepare(
            "SELECT DISTINCT id FROM store_contents WHERE id NOT IN (SELECT id FROM store_items)");
        while (select.step()) ids.push_back(select.text(0));
    }
    for (const auto& id : ids) {
        impl_->deleteContents->reset();
        impl_->deleteContents->bind(1, Sql::bind(id)).run();
        impl_->wordIndex.words(id);  // no item, no contents: no words
    }
    impl_->wordIndex.flush();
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

    std::vector<const Index::Definition*> splitting;
    std::vector<const Index::Definition*> whole;
    for (const auto& path : paths.paths()) {
        const Index::Definition wanted = Index::Definition::parse(path.definition(), path.contentKey());
        for (const auto& definition : impl_->definitions) {
            if (definition.canonical() != wanted.canonical()) continue;
            (definition.splits() ? splitting : whole).push_back(&definition);
            break;
        }
    }

    auto result = Index::MatchSet::create();
    if (!splitting.empty()) {
        const auto words = Index::WordSplitter::split(text);
        std::shared_ptr<Index::MatchSet> all;
        for (const auto& word : words) {
            std::vector<std::string> ids;
            for (const auto* definition : splitting) {
                auto found = impl_->matchWord(*definition, definition->normalize(word),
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
        auto found = impl_->matchWord(*definition, definition->normalize(text), paths.prefixMinimum());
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
    std::optional<Json::Value> parsed;  // the enrichment's object as the index read it
};

}  // namespace

void Store::applyServerEvents(const std::vector<Event>& events, const std::function<bool(const std::string& id)>& pinned) {
    std::vector<StoreNotice> notices;
    notices.reserve(events.size());
    {
        std::unique_lock<std::recursive_mutex> lock;
        {
            Impl::WaitingWriter waiting(impl_->writersWaiting);
            lock = impl_->database->lock();
        }
        // Asked under the lock: a local edit pins its items before it waits for this lock to apply
        // itself, so an edit not pinned yet applies after this batch and its optimistic form wins.
        std::vector<bool> skipped(events.size());
        for (std::size_t i = 0; i < events.size(); ++i)
            skipped[i] = events[i].id.empty() || (pinned && pinned(events[i].id));
        Sql::Transaction transaction(impl_->session);
        impl_->wordIndex.discard();  // nothing of a failed transaction before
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
                impl_->touched(event.id, &event.enrichment, &notice.parsed);
                notice.enrichment = event.enrichment;
            }
            notices.push_back(std::move(notice));
        }
        impl_->wordIndex.flush();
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
    const auto more = moreListeners();
    // The last holder that takes the object gets the store's own (a holder usually keeps it, in a
    // header); any before it a copy.
    std::size_t lastParsed = more.size();
    for (std::size_t i = 0; i < more.size(); ++i)
        if (more[i]->addOrUpdateParsed) lastParsed = i;
    for (auto& notice : notices) {
        if (notice.erased) {
            if (onErase) onErase(notice.id, notice.original);
            for (const auto& set : more)
                if (set->erase) set->erase(notice.id, notice.original);
        } else {
            if (onAddOrUpdate) onAddOrUpdate(notice.id, notice.original, notice.enrichment);
            for (std::size_t i = 0; i < more.size(); ++i) {
                const auto& set = more[i];
                if (set->addOrUpdateParsed) {
                    if (!notice.parsed) {
                        set->addOrUpdateParsed(notice.id, notice.original, notice.enrichment, nullptr);
                    } else if (i == lastParsed) {
                        set->addOrUpdateParsed(notice.id, notice.original, notice.enrichment, &*notice.parsed);
                    } else {
                        Json::Value copy = *notice.parsed;
                        set->addOrUpdateParsed(notice.id, notice.original, notice.enrichment, &copy);
                    }
                } else if (set->addOrUpdate)
                    set->addOrUpdate(notice.id, notice.original, notice.enrichment);
            }
        }
    }
    if (onContentDone) onContentDone();
    for (const auto& set : more)
        if (set->contentDone) set->contentDone();
}

std::vector<Store::AppliedStep> Store::applyLocalEdits(const std::vector<Event>& events) {
    std::vector<AppliedStep> steps;
    auto lock = impl_->database->lock();
    Sql::Transaction transaction(impl_->session);
    impl_->wordIndex.discard();  // nothing of a failed transaction before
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
            impl_->reindexItem(event.id, &event.enrichment);
            step.newEnrichment = event.enrichment;
        }
        steps.push_back(std::move(step));
    }
    impl_->wordIndex.flush();
    transaction.commit();
    return steps;
}

void Store::reset() {
    {
        auto lock = impl_->database->lock();
        Sql::Transaction transaction(impl_->session);
        impl_->wordIndex.discard();  // nothing of a failed transaction before
        impl_->session.execute(
            "DELETE FROM store_items; DELETE FROM store_contents; DELETE FROM store_index_pending");
        impl_->wordIndex.clear();
        metaData_->clear();
        transaction.commit();
    }
    ResyncFunction listener;
    {
        std::lock_guard lock(listenersMutex_);
        listener = onResync_;
    }
    if (listener) listener(ResyncReason::Reset);
    tellMoreListenersOfResync(ResyncReason::Reset);
}

void Store::reawaken() {
    tellMoreListenersOfResync(ResyncReason::Reawakened);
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
