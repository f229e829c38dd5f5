#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "src/datacore/TarvoQ/IdCursor.h"
#include "src/datacore/TarvoQ/ItemCursor.h"

namespace Tarvo::Sql {
class Database;
}

namespace Json {
class Value;
}

namespace Tarvo::Q {

class MetaData;
namespace Index {
class MatchSet;
}

// The content store of one synced queue: items (an id and an enrichment text, normally a JSON
// object), content items per item and key (bodies), and a word index over both, in the queue's
// encrypted file (tables store_*; docs/tarvoq-store.md).
//
// Ids are kept and compared exactly as given, as byte strings ("1" and "100" are two items).
// Every write is one database transaction. Listeners run on the thread that applied the server's
// change, after it is committed, and never under a lock of the store. Reads throw
// Tarvo::Sql::DatabaseAccessException when the database fails. Safe from any thread: work on the
// file runs under the connection's lock.
class Store : public std::enable_shared_from_this<Store> {
public:
    enum class ResyncReason : int {
        Reset = 0,       // the store was reset and emptied
        Reawakened = 1,  // the queue was reawakened
    };

    using AddOrUpdateFunction =
        std::function<void(const std::string& id, const std::string& original, const std::string& enrichment)>;
    // The same, with the enrichment as the store's JSON reader read it for the word index (an
    // object), or null when the store did not read it (indexing in the background, no definitions
    // on the enrichment, no object): a holder that needs the object need not parse it again. The
    // object is the holder's own, to keep or move from: each of several such holders gets one.
    using AddOrUpdateParsedFunction = std::function<void(const std::string& id, const std::string& original,
                                                         const std::string& enrichment, Json::Value* parsed)>;
    using EraseFunction = std::function<void(const std::string& id, const std::string& original)>;
    using ResyncFunction = std::function<void(ResyncReason reason)>;
    using ContentDoneFunction = std::function<void()>;

    // One change to an item, from the server or from a local edit.
    struct Event {
        enum class Kind { AddOrUpdate, Erase };
        Kind kind = Kind::AddOrUpdate;
        std::string id;
        std::string enrichment;  // AddOrUpdate: the item's new enrichment text
        // AddOrUpdate: content key → text, stored whether or not the header existed (an empty
        // text deletes that content item).
        std::vector<std::pair<std::string, std::string>> contents;
    };

    // What a local edit changed, for its caller to post if it wants to.
    struct AppliedStep {
        std::string id;
        std::string oldEnrichment;  // empty for a new item
        std::string newEnrichment;  // empty when erased
        bool erased = false;
    };

    // One index definition to search, as registered ("alias:u"), and the content key it was
    // registered under (empty: a definition over the enrichment).
    class SearchPath {
    public:
        explicit SearchPath(std::string definition, std::string contentKey = {})
            : definition_(std::move(definition)), contentKey_(std::move(contentKey)) {}
        const std::string& definition() const { return definition_; }
        const std::string& contentKey() const { return contentKey_; }

    private:
        std::string definition_;
        std::string contentKey_;
    };

    // The definitions a search looks in, and how a search word matches an indexed word: a word of
    // at least `prefixMinimum` characters matches the indexed words that begin with it, a shorter
    // one only an equal word.
    class SearchPathList {
    public:
        enum class SearchMode {
            Prefix,  // every word matches as a prefix (prefix minimum 1)
            Exact,   // words match only equal words
        };
        explicit SearchPathList(SearchMode mode = SearchMode::Prefix);
        // Below 1 counts as 1.
        explicit SearchPathList(int prefixMinimum);

        SearchPathList& add(SearchPath path);
        const std::vector<SearchPath>& paths() const { return paths_; }
        // Characters (code points) a word needs to match as a prefix; SIZE_MAX for Exact.
        std::size_t prefixMinimum() const { return prefixMinimum_; }

    private:
        std::vector<SearchPath> paths_;
        std::size_t prefixMinimum_;
    };

    struct Passkey;
    // Creates the tables when missing and reads the index definitions. Throws
    // KXInvalidArgumentException "Argument is null: database" / "Argument is null: metaData".
    static std::shared_ptr<Store> create(std::shared_ptr<Sql::Database> database, std::shared_ptr<MetaData> metaData);
    Store(const Passkey&, std::shared_ptr<Sql::Database> database, std::shared_ptr<MetaData> metaData);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // ---- Listeners: one each; a new one replaces the old, an empty function removes it.
    void connectOnAddOrUpdate(AddOrUpdateFunction function);
    void connectOnErase(EraseFunction function);
    // When a reawaken is pending (recorded while no listener was connected, in this run or an
    // earlier one), `function` is called with Reawakened inside this call and the mark is cleared.
    void connectOnResync(ResyncFunction function);
    void connectOnContentDone(ContentDoneFunction function);
    // Removes all four (a queue's disconnect).
    void disconnectAll();

    // ---- Further holders: any number of listener sets besides the connected ones (a queue read by
    // two holders, each needing every change). Each set is called after the connected listener of
    // the same signal, in the order added; empty members are skipped. A set hears resyncs as they
    // happen (a reawaken recorded while none was connected goes to the connected listener only).
    struct Listeners {
        AddOrUpdateFunction addOrUpdate;
        // Called instead of addOrUpdate when set.
        AddOrUpdateParsedFunction addOrUpdateParsed;
        EraseFunction erase;
        ResyncFunction resync;
        ContentDoneFunction contentDone;
    };
    using ListenersId = std::uint64_t;
    ListenersId addListeners(Listeners listeners);
    void removeListeners(ListenersId id);

    // ---- Reads.
    std::int64_t count() const;
    bool hasEnrichment(const std::string& id) const;
    // The ids of `ids` the store holds, in the order given.
    std::vector<std::string> hasEnrichment(const std::vector<std::string>& ids) const;
    bool fetchEnrichment(const std::string& id, std::string& out) const;
    // Every item, in ascending id order.
    ItemCursor list() const;
    // Items with ids below `startId` in descending order (`older`), or above it in ascending
    // order; an empty start means from the newest end (older) or the oldest end (newer). At most
    // `count` items; a count below 1 means 100.
    ItemCursor list(const std::string& startId, bool older, int count) const;
    // That one item, or an empty cursor.
    ItemCursor list(const std::string& id) const;
    // The items of those ids the store holds, in descending (`older`) or ascending id order.
    ItemCursor list(const std::vector<std::string>& ids, bool older) const;
    bool hasContent(const std::string& id, const std::string& key) const;
    bool fetchContent(const std::string& id, const std::string& key, std::string& out) const;

    // ---- Writes.
    // Stores `text` under (id, key) when the item is in the store or `force`; an empty text
    // deletes that content item. Indexed under the key's definitions. False when nothing was
    // stored (no header and no force, or an empty id or key).
    bool addOrUpdateContent(const std::string& id, const std::string& key, const std::string& text, bool force);
    // Deletes the content items (and their index words) whose item is not in the store.
    void eraseContentsWithoutHeader();

    // ---- Automatic index. Definitions are "segment:segment:options" (docs/tarvoq-store.md);
    // empty ones are ignored. The header definitions are one set, each content key's another: a
    // call whose set differs from the stored one replaces it and indexes every item again
    // before it returns.
    void addAutoIndex(const std::string& d1, const std::string& d2 = {}, const std::string& d3 = {},
                      const std::string& d4 = {}, const std::string& d5 = {}, const std::string& d6 = {},
                      const std::string& d7 = {}, const std::string& d8 = {}, const std::string& d9 = {});
    void addAutoIndexContent(const std::string& key, const std::string& d1, const std::string& d2 = {},
                             const std::string& d3 = {}, const std::string& d4 = {}, const std::string& d5 = {},
                             const std::string& d6 = {}, const std::string& d7 = {}, const std::string& d8 = {});
    // With true, index words are written in the same transaction as the change. With false (the
    // default) the changed ids are marked in that transaction and indexed soon after on a
    // background queue; a search indexes whatever is still marked first, and marks left by a
    // crash are indexed at the next open, so results are the same either way.
    void synchronousIndexing(bool synchronous);

    // ---- Search. See docs/tarvoq-store.md for the rules.
    IdCursor indexSearch(const SearchPathList& paths, const std::string& text) const;
    std::shared_ptr<Index::MatchSet> indexMatch(const SearchPathList& paths, const std::string& text) const;
    IdCursor cursor(const std::shared_ptr<Index::MatchSet>& matches) const;

    // ---- Sync entry points.
    // Applies a batch of server events in one transaction; events whose id `pinned` holds (a
    // local edit awaits the server's answer) or whose id is empty are skipped. After the commit:
    // the add-or-update or erase listener once per applied event (erase only for an item that
    // existed), then the content-done listener once. `pinned` is asked under the connection's
    // lock: it must not use the database or wait for anything that does.
    void applyServerEvents(const std::vector<Event>& events,
                           const std::function<bool(const std::string& id)>& pinned = {});
    // Applies local edits in one transaction, index included; calls no listener.
    std::vector<AppliedStep> applyLocalEdits(const std::vector<Event>& events);
    // Empties items, contents, index words and metadata, then the resync listener (Reset).
    void reset();
    // The resync listener with Reawakened; with none connected, a mark kept in the metadata
    // (so it survives a restart) is delivered by the next connectOnResync.
    void reawaken();

    std::shared_ptr<MetaData> metaData() const { return metaData_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<MetaData> metaData_;

    std::vector<std::shared_ptr<const Listeners>> moreListeners() const;
    void tellMoreListenersOfResync(ResyncReason reason) const;
    mutable std::mutex listenersMutex_;  // guards the four listener functions below
    AddOrUpdateFunction onAddOrUpdate_;
    EraseFunction onErase_;
    ResyncFunction onResync_;
    ContentDoneFunction onContentDone_;
    std::vector<std::pair<ListenersId, std::shared_ptr<const Listeners>>> moreListeners_;  // also guarded
    ListenersId nextListenersId_ = 0;
};

struct Store::Passkey {
private:
    Passkey() = default;
    friend class Store;
};

}  // namespace Tarvo::Q
