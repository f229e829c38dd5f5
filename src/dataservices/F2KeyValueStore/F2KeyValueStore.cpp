/*
 * Keeps named dictionaries, called contexts, in memory and in an encrypted SQLite table, and
 * mirrors the server-synced ones as JSON text in preferences. A local write saves the row,
 * replaces the memory copy, sends the mirror and then tells the observers on the calling thread.
 * Notices from the preferences arrive through the ear; accepted server versions are saved the same
 * way and announced on the main queue. storeMutex guards memory and file and is released before
 * preferences are written or observers are called. Where both locks are needed, mirrorWriteMutex
 * is taken first.
 */
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContextConflict.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/kxcpplib/Base64.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

using platform::Value;

// These tags are part of the saved and mirrored texts. After a change to one, texts already
// written with it would be refused as holding an unknown tag.
constexpr const char* kKvsDataTag = "$data";
constexpr const char* kKvsDateTag = "$date";
constexpr const char* kKvsRealTag = "$real";
constexpr const char* kKvsDictTag = "$dict";
// Own mirror texts remembered per context, to tell the notices of this device's writes from
// other devices' versions.
constexpr std::size_t kKvsOwnTextLimit = 8;

// A context is one row holding its whole dictionary, so changing one key rewrites all of it. The
// two flags survive a restart; the remembered own texts and the last write time do not.
constexpr char kKvsSchema[] =
    "CREATE TABLE IF NOT EXISTS KeyValueContext (name TEXT PRIMARY KEY NOT NULL, content TEXT NOT NULL,"
    " serverSynced INTEGER NOT NULL, mirrorPending INTEGER NOT NULL);";

// Any leading `$` counts, not just the four known tags. A caller's {"$foo": 1} is therefore
// wrapped on writing, and does not meet the unknown-tag refusal on reading.
bool kvsIsTagKey(std::string_view key) { return !key.empty() && key.front() == '$'; }

// Values have no JSON form for data, dates and non-finite reals: those become one-entry objects
// with a tag key, and a dictionary that could be read as such an object is wrapped in turn.
Value kvsToJsonForm(const Value& value) {
    switch (value.type()) {
        case Value::Type::Data:
            return Value::dictionary({{kKvsDataTag, Kestrolan::Base64::encode(*value.data())}});
        case Value::Type::Date: return Value::dictionary({{kKvsDateTag, value.date()->secondsSince1970}});
        case Value::Type::Real: {
            const double number = value.doubleValue();
            // Finite reals stay plain numbers. NaN is tested before the sign, because it compares
            // false with everything and would otherwise come out as "-inf".
            if (std::isfinite(number)) return value;
            return Value::dictionary({{kKvsRealTag, std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf")}});
        }
        case Value::Type::Array: {
            Value::Array items;
            items.reserve(value.asArray().size());
            for (const auto& item : value.asArray()) items.push_back(kvsToJsonForm(item));
            return Value(std::move(items));
        }
        case Value::Type::Dictionary: {
            Value::Dictionary entries;
            for (const auto& [key, item] : value.asDictionary()) entries.emplace(key, kvsToJsonForm(item));
            // A caller's own {"$date": 5} is written as {"$dict": {"$date": 5}}; unwrapped, it
            // would come back as a date. A dictionary with two or more entries cannot be mistaken
            // for a tag object and stays as it is.
            const bool lookAlike = entries.size() == 1 && kvsIsTagKey(entries.begin()->first);
            Value converted(std::move(entries));
            if (lookAlike) return Value::dictionary({{kKvsDictTag, std::move(converted)}});
            return converted;
        }
        default: return value;
    }
}

// Checks the form before decoding, so damaged text is refused whole. "AAA=" passes, "AA=A" fails
// because a letter follows the fill, and "A===" fails for three fill characters. Empty text passes
// and stands for empty data.
bool kvsIsBase64(const std::string& text) {
    if (text.size() % 4 != 0) return false;
    std::size_t fill = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            ++fill;
            continue;
        }
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '+' || c == '/';
        if (!alphabet || fill > 0) return false;
    }
    return fill <= 2;
}

// Undoes kvsToJsonForm by walking down the value. One bad item at any depth makes the whole result
// none, so no caller goes on with a context that has silently lost entries.
std::optional<Value> kvsFromJsonForm(const Value& json) {
    if (const auto* items = json.arrayPtr()) {
        Value::Array out;
        out.reserve(items->size());
        for (const auto& item : *items) {
            auto converted = kvsFromJsonForm(item);
            if (!converted) return std::nullopt;
            out.push_back(std::move(*converted));
        }
        return Value(std::move(out));
    }
    const auto* entries = json.dictionaryPtr();
    if (!entries) return json;
    // The same test as in the writer: only a one-entry object with a `$` key can carry a tag.
    if (entries->size() == 1 && kvsIsTagKey(entries->begin()->first)) {
        const auto& [tag, payload] = *entries->begin();
        if (tag == kKvsDataTag) {
            const auto* text = payload.string();
            if (!text || !kvsIsBase64(*text)) return std::nullopt;
            const auto bytes = Kestrolan::Base64::decode(*text);
            return Value(platform::Data(bytes.begin(), bytes.end()));
        }
        if (tag == kKvsDateTag) {
            // The payload must be a finite number, so no date comes out of a text, a null or an
            // infinite value.
            if (!payload.isNumber() || !std::isfinite(payload.doubleValue())) return std::nullopt;
            return Value(platform::Date{payload.doubleValue()});
        }
        if (tag == kKvsRealTag) {
            const auto* text = payload.string();
            if (!text) return std::nullopt;
            if (*text == "nan") return Value(std::nan(""));
            if (*text == "inf") return Value(HUGE_VAL);
            if (*text == "-inf") return Value(-HUGE_VAL);
            return std::nullopt;
        }
        if (tag == kKvsDictTag) {
            if (!payload.isDictionary()) return std::nullopt;
            Value::Dictionary out;
            // The payload's own key is taken literally and only the items are converted: {"$dict":
            // {"$date": 5}} gives the dictionary {"$date": 5}. Converting the payload as a whole
            // would read its key as a tag and give a date.
            for (const auto& [key, item] : payload.asDictionary()) {
                auto converted = kvsFromJsonForm(item);
                if (!converted) return std::nullopt;
                out.emplace(key, std::move(*converted));
            }
            return Value(std::move(out));
        }
        // A type this version does not know: refused whole rather than guessed at.
        return std::nullopt;
    }
    Value::Dictionary out;
    for (const auto& [key, item] : *entries) {
        auto converted = kvsFromJsonForm(item);
        if (!converted) return std::nullopt;
        out.emplace(key, std::move(*converted));
    }
    return Value(std::move(out));
}

// Every idiom other than Pad counts as "iPhone". The text becomes part of the mirror names, so
// pads and phones keep separate mirrors.
std::string kvsDeviceKind() {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? "iPad" : "iPhone";
}

}  // namespace

// ---------------------------------------------------------------------------------------------

class F2KeyValueStorePrefEar;

// The state behind a store, kept apart so that the ear and blocks queued for the main thread can
// hold it weakly and find out whether it still exists. It refers back to the store weakly as well,
// so neither keeps the other alive in a cycle.
struct F2KeyValueStore::Impl : std::enable_shared_from_this<F2KeyValueStore::Impl> {
    struct Entry {
        Value content = Value::dictionary();
        // A new context is local only until setContextToBeServerSynced turns syncing on or a
        // server version creates it.
        bool synced = false;
        // Changed on this device while its mirror could not be written.
        bool mirrorPending = false;
        // The latest mirror texts this device wrote whose notices may still come back.
        std::deque<std::string> ownTexts;
        // When this device last sent the context to its mirror (seconds since 1970; memory only).
        // A server version made before it is superseded by that write, or, when the service
        // refuses the write, is the conflict's to decide: it is never taken over this device's
        // newer copy while the write is on its way.
        std::optional<double> lastOwnWrite;
    };

    Impl(std::shared_ptr<Tarvo::Sql::Database> db, std::map<std::string, Entry> loaded)
        : deviceKind(kvsDeviceKind()), database(std::move(db)), contexts(std::move(loaded)) {}

    const std::string deviceKind;
    // Set by create once the store exists. When it no longer locks, the store is going away and
    // observers are not called any more.
    std::weak_ptr<F2KeyValueStore> owner;

    mutable std::mutex storeMutex;  // guards database, contexts, prefManager, prefEar
    std::shared_ptr<Tarvo::Sql::Database> database;
    std::map<std::string, Entry> contexts;
    // Weak, so the store does not keep the preferences alive. A manager that is gone is treated by
    // mirror like one that is not set up yet.
    std::weak_ptr<KXATarvoPrefManager> prefManager;
    std::shared_ptr<F2KeyValueStorePrefEar> prefEar;

    // Held across a mirror write (snapshot and send), so that the service receives a context's
    // versions in the order they were made here. Recursive: a conflict handled on the same
    // thread may write again.
    std::recursive_mutex mirrorWriteMutex;

    mutable std::mutex observersMutex;  // guards observers
    std::map<std::string, std::vector<std::weak_ptr<F2KeyValueStoreDelegate>>, std::less<>> observers;

    // ---- files -----------------------------------------------------------------------------

    // storeMutex held. False (logged) when the row could not be written.
    bool saveLocked(const std::string& name, const Entry& entry) {
        if (!database) return false;
        try {
            Tarvo::Sql::Sql sql(database);
            // Content and both flags go in one statement, so the row cannot hold new content with
            // old flags.
            sql << "INSERT OR REPLACE INTO KeyValueContext (name, content, serverSynced, mirrorPending) VALUES ("
                << Tarvo::Sql::bind(name) << ", " << Tarvo::Sql::bind(F2KeyValueStore::encodeContent(entry.content))
                << ", " << (entry.synced ? 1 : 0) << ", " << (entry.mirrorPending ? 1 : 0) << ")"
                << Tarvo::Sql::EndMarker;
            return true;
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER, "F2KeyValueStore: could not save a context: %s",
                        e.reason());
            return false;
        }
    }

    // Call with storeMutex held. A name without a row still gives true, since a DELETE that
    // matches nothing is not an error.
    bool deleteLocked(const std::string& name) {
        if (!database) return false;
        try {
            Tarvo::Sql::Sql sql(database);
            sql << "DELETE FROM KeyValueContext WHERE name = " << Tarvo::Sql::bind(name) << Tarvo::Sql::EndMarker;
            return true;
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::DATABASE_MANAGER, "F2KeyValueStore: could not delete a context: %s",
                        e.reason());
            return false;
        }
    }

    // Empties the memory copy and lets the database go; the rows stay in the file. The ear is
    // taken out under the lock but detached after it, because its handlers lock storeMutex
    // themselves. A second call finds everything empty and does nothing.
    void close() {
        std::shared_ptr<F2KeyValueStorePrefEar> ear;
        std::shared_ptr<KXATarvoPrefManager> manager;
        {
            std::lock_guard guard(storeMutex);
            database.reset();
            contexts.clear();
            manager = prefManager.lock();
            prefManager.reset();
            ear = std::move(prefEar);
        }
        detachEar(manager, ear);
    }

    void detachEar(const std::shared_ptr<KXATarvoPrefManager>& manager,
                   const std::shared_ptr<F2KeyValueStorePrefEar>& ear);

    // ---- writes ----------------------------------------------------------------------------

    // Applies `change` to the context (made when missing) and saves; false when the store is
    // closed or the save failed (the context is then left as it was).
    template <typename Change>
    bool writeContext(const std::string& name, Change&& change) {
        std::lock_guard guard(storeMutex);
        if (!database) {
            KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "F2KeyValueStore: write to a closed store dropped");
            return false;
        }
        // The change is made on a copy, which replaces the entry only after the save. If the save
        // fails, memory and file still agree. The copy also carries over the synced flag, the
        // pending mark and the remembered own texts.
        Entry updated;
        if (auto found = contexts.find(name); found != contexts.end()) updated = found->second;
        // Runs under storeMutex, which is not recursive, so a change must not call back into the
        // store. Returning false ends the write with nothing saved, as setDefault does for a key
        // that exists.
        if (!change(updated.content)) return false;
        if (!saveLocked(name, updated)) return false;
        contexts[name] = std::move(updated);
        return true;
    }

    // Call without storeMutex held, since mirror locks it and the observers may read from the
    // store. The observers are told even when the mirror could not be sent, because the local
    // write stands either way.
    void afterLocalWrite(const std::string& name, bool force) {
        mirror(name, force);
        notifyChangedLocally(name);
    }

    // Sends the context's current content to its mirror preference when it is server-synced.
    // Without loaded preferences the context is marked, and sent once they are.
    void mirror(const std::string& name, bool force) {
        std::lock_guard serialise(mirrorWriteMutex);
        std::shared_ptr<KXATarvoPrefManager> manager;
        std::string text;
        {
            std::lock_guard guard(storeMutex);
            auto found = contexts.find(name);
            // Local-only contexts stop here, so callers need not check the flag themselves.
            if (!database || found == contexts.end() || !found->second.synced) return;
            Entry& entry = found->second;
            text = F2KeyValueStore::encodeContent(entry.content);
            manager = prefManager.lock();
            if (!manager || !manager->isSetUp()) {
                // The mark is saved so that the unsent change is still known after a restart;
                // reconcile or sendPending sends it later. Further calls find it set and skip the
                // second save of the row.
                if (!entry.mirrorPending) {
                    entry.mirrorPending = true;
                    saveLocked(name, entry);
                }
                return;
            }
            // Remembered before the send: a notice may come back while setValueForKey is still
            // running, and takeServerVersion would take an unknown text for another device's
            // version. At the limit of eight, a ninth text pushes out the oldest.
            entry.ownTexts.push_back(text);
            entry.lastOwnWrite = platform::Date::now().secondsSince1970;
            while (entry.ownTexts.size() > kKvsOwnTextLimit) entry.ownTexts.pop_front();
        }
        // Called without storeMutex, because a notice or conflict handled on this thread during
        // the call locks it again.
        const bool sent = manager->setValueForKey({mirrorName(name), false}, text, force);
        std::lock_guard guard(storeMutex);
        // Looked up again, since the context may have been removed, or the store closed, during
        // the send.
        auto found = contexts.find(name);
        // Saves only when the mark has to flip. After a successful send, a set mark is cleared and
        // a clear one returns here; after a failed send, it is the other way round.
        if (!database || found == contexts.end() || found->second.mirrorPending == !sent) return;
        found->second.mirrorPending = !sent;
        saveLocked(name, found->second);
    }

    // ---- server versions -------------------------------------------------------------------

    std::string mirrorName(const std::string& name) const {
        // With an empty name this gives the bare prefix, which contextOfMirror and reconcile use
        // to recognise mirrors of this device kind.
        return std::string(F2KeyValueStore::kMirrorMarker) + "-" + deviceKind + "." + name;
    }

    // The context a mirror preference's name belongs to, and whether it is an older shared one.
    std::optional<std::pair<std::string, bool>> contextOfMirror(const std::string& prefName) const {
        // Both tests compare the start of the name, and what follows the prefix is the context
        // name. The flag is true for the older shared form, and a name with neither prefix belongs
        // to no context.
        const std::string own = mirrorName("");
        if (prefName.compare(0, own.size(), own) == 0) return std::make_pair(prefName.substr(own.size()), false);
        const std::string legacy = F2KeyValueStore::kLegacyMirrorPrefix;
        if (prefName.compare(0, legacy.size(), legacy) == 0)
            return std::make_pair(prefName.substr(legacy.size()), true);
        return std::nullopt;
    }

    // The server's mirror of the context: this kind's, else the older shared one.
    static std::optional<std::string> readMirror(const KXATarvoPrefManager& manager, const std::string& ownName,
                                                 const std::string& legacyName) {
        if (auto value = manager.valueForPrefKey({ownName, false})) return value;
        return manager.valueForPrefKey({legacyName, false});
    }

    // ExistingOnly is for contexts just seen in memory: one removed in the meantime is not brought
    // back. MayCreate is for notices and scans, which may bring in a context this device does not
    // have yet.
    enum class TakeRule { ExistingOnly, MayCreate };

    // Takes another device's version of a context: stores it and tells the context's observers
    // on the main thread. Ignored while the context has local changes not mirrored yet, when it
    // is one of this device's own writes, when it was made (`madeAt`, when known) before this
    // device's latest write of the context, when it changes nothing, when it does not decode,
    // and for a context this device keeps local only.
    void takeServerVersion(const std::string& name, const std::string& text, TakeRule rule,
                           std::optional<double> madeAt = std::nullopt) {
        std::shared_ptr<const F2KeyValueStoreContext> snapshot;
        {
            std::lock_guard guard(storeMutex);
            if (!database) return;
            auto found = contexts.find(name);
            if (found == contexts.end() && rule == TakeRule::ExistingOnly) return;
            if (found != contexts.end()) {
                const Entry& entry = found->second;
                if (!entry.synced) return;
                // Local changes not mirrored yet are newer than anything the server holds: they
                // are sent (a refused write comes back as a conflict), never overwritten.
                if (entry.mirrorPending) return;
                // After this device writes A and then B, a late notice for A is recognised here;
                // without this test it would put A back over B.
                if (std::find(entry.ownTexts.begin(), entry.ownTexts.end(), text) != entry.ownTexts.end()) return;
                // With the last own write at 200, a version made at 150 is dropped, while one made
                // at 200 or later goes on. The test is skipped when the time is unknown, as for
                // texts read directly from the manager, or when nothing was sent since the store
                // was opened.
                if (madeAt && entry.lastOwnWrite && *madeAt < *entry.lastOwnWrite) return;
            }
            auto content = F2KeyValueStore::decodeContent(text);
            if (!content) {
                KXLOG_WARN(KXConsoleCategory::TARVOPREF,
                           "F2KeyValueStore: ignored a mirrored context that does not decode (%d bytes)",
                           static_cast<int>(text.size()));
                return;
            }
            // Values are compared, not texts, so the same content written with different spacing
            // counts as unchanged.
            if (found != contexts.end() && found->second.content == *content) return;
            Entry updated;
            updated.content = std::move(*content);
            updated.synced = true;
            // When the save fails, the memory copy stays as it was and the observers hear nothing.
            if (!saveLocked(name, updated)) return;
            // Anything this device wrote before is superseded: a later notice with an older own
            // text is then another device's write again.
            contexts[name] = updated;
            // Made under the lock, so observers get the content that was stored here even if the
            // context changes before the queued block runs.
            snapshot = F2KeyValueStoreContext::create(name, updated.content);
        }
        std::weak_ptr<Impl> weakSelf = weak_from_this();
        platform::dispatch::Queue::main()->async([weakSelf, snapshot] {
            if (auto self = weakSelf.lock()) self->notifyUpdated(snapshot);
        });
    }

    // Handles the removal of a context's mirror: drops the synced context and gives its observers
    // an empty dictionary. After removeContext the context is already gone, so the notice of that
    // removal ends here.
    void takeRemoval(const std::string& name) {
        std::shared_ptr<const F2KeyValueStoreContext> snapshot;
        {
            std::lock_guard guard(storeMutex);
            auto found = contexts.find(name);
            if (!database || found == contexts.end() || !found->second.synced) return;
            // The row goes first. If it cannot be deleted, the context also stays in memory;
            // otherwise it would be back at the next load.
            if (!deleteLocked(name)) return;
            contexts.erase(found);
            snapshot = F2KeyValueStoreContext::create(name, Value::dictionary());
        }
        std::weak_ptr<Impl> weakSelf = weak_from_this();
        platform::dispatch::Queue::main()->async([weakSelf, snapshot] {
            if (auto self = weakSelf.lock()) self->notifyUpdated(snapshot);
        });
    }

    void preferenceUpdated(const TarvoPref::TarvoPrefPreference& preference) {
        // Mirrors are written under keys that are not device-specific, so a device-specific
        // preference is none of them.
        if (preference.prefKey().deviceSpecific) return;
        auto target = contextOfMirror(preference.prefKey().name);
        if (!target) return;
        const auto& [name, legacy] = *target;
        if (legacy) {
            // The older shared mirror only counts while this kind has none of its own.
            auto manager = currentManager();
            // The presence of an own mirror decides, whatever it holds. Without the manager that
            // cannot be checked, so the notice is dropped.
            if (!manager || manager->valueForPrefKey({mirrorName(name), false})) return;
        }
        if (!preference.prefValue()) {
            // Only the loss of this kind's own mirror removes the context; the end of the shared
            // one is ignored.
            if (!legacy) takeRemoval(name);
            return;
        }
        takeServerVersion(name, *preference.prefValue(), TakeRule::MayCreate,
                          preference.updated().secondsSince1970);
    }

    // Handles a mirror write the service refused. The observers are asked in the order they were
    // added, and the first to return true takes over. If none does, this device's content is
    // forced onto the server.
    void preferenceConflict(const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>& conflict) {
        if (!conflict || conflict->prefKey().deviceSpecific) return;
        auto target = contextOfMirror(conflict->prefKey().name);
        // The older shared mirrors are passed over, as this device writes only to its own kind's
        // mirror.
        if (!target || target->second) return;
        const std::string& name = target->first;
        std::shared_ptr<const F2KeyValueStoreContext> current;
        {
            std::lock_guard guard(storeMutex);
            auto found = contexts.find(name);
            if (!database || found == contexts.end() || !found->second.synced) return;
            current = F2KeyValueStoreContext::create(name, found->second.content);
        }
        // Stays an empty dictionary when the server has no value or one that does not decode, so
        // observers still get two contexts to compare.
        Value latestContent = Value::dictionary();
        const auto& latestValue = conflict->latest() ? conflict->latest()->prefValue() : std::nullopt;
        if (latestValue) {
            if (auto decoded = F2KeyValueStore::decodeContent(*latestValue)) {
                latestContent = std::move(*decoded);
            } else {
                KXLOG_WARN(KXConsoleCategory::TARVOPREF,
                           "F2KeyValueStore: the server's copy of a conflicting context does not decode");
            }
        }
        auto offered = F2KeyValueStoreContextConflict::create(
            current, F2KeyValueStoreContext::create(name, std::move(latestContent)), conflict);
        auto store = owner.lock();
        // The callbacks need the store; without it the conflict is left alone, and the forced
        // write does not happen either.
        if (!store) return;
        for (const auto& observer : observersOf(name)) {
            if (observer->keyValueConflict(*store, offered)) return;
        }
        // mirror encodes the context as it is now, so what an observer changed before declining is
        // part of the forced write.
        mirror(name, true);
    }

    std::shared_ptr<KXATarvoPrefManager> currentManager() const {
        // The result is a strong reference, so callers can use the manager after the lock is
        // released.
        std::lock_guard guard(storeMutex);
        return prefManager.lock();
    }

    // Brings the server-synced contexts in line with the loaded preferences (see hookupTarvoPref).
    void reconcile() {
        auto manager = currentManager();
        if (!manager || !manager->isSetUp()) return;
        // Names and flags are copied out first, because mirror and takeServerVersion lock
        // storeMutex themselves and may change the map.
        struct Pending {
            std::string name;
            bool mirrorPending;
            bool empty;
        };
        std::vector<Pending> synced;
        {
            std::lock_guard guard(storeMutex);
            if (!database) return;
            for (const auto& [name, entry] : contexts) {
                if (entry.synced) synced.push_back({name, entry.mirrorPending, entry.content.size() == 0});
            }
        }
        for (const auto& context : synced) {
            // Unsent local changes go out without a look at the server's copy.
            if (context.mirrorPending) {
                mirror(context.name, false);
                continue;
            }
            auto server = readMirror(*manager, mirrorName(context.name),
                                     std::string(F2KeyValueStore::kLegacyMirrorPrefix) + context.name);
            if (server) {
                // A context removed since the list was made stays removed, and takeServerVersion
                // applies its other tests as usual.
                takeServerVersion(context.name, *server, TakeRule::ExistingOnly);
            } else if (!context.empty) {
                // Reached when the server has neither mirror. An empty context is not sent, so
                // merely asking for a context by name puts no mirror on the server.
                mirror(context.name, false);
            }
        }
        // The second pass picks up contexts that exist only on the server, going by this device
        // kind's own mirrors. The older shared ones are left to migrateOldPreferences.
        const std::string own = mirrorName("");
        for (const auto& key : manager->allPreferenceKeys()) {
            if (key.deviceSpecific || key.name.compare(0, own.size(), own) != 0) continue;
            const std::string name = key.name.substr(own.size());
            {
                std::lock_guard guard(storeMutex);
                // Contexts in memory were dealt with above, or are local only and must not be
                // overwritten. The lock covers just this test, since takeServerVersion takes it
                // again.
                if (contexts.count(name) != 0) continue;
            }
            if (auto value = manager->valueForPrefKey(key)) takeServerVersion(name, *value, TakeRule::MayCreate);
        }
    }

    // Sends what could not be sent before.
    void sendPending() {
        // The names are gathered first, because mirror locks storeMutex. A context whose send
        // fails once more keeps its mark for the next round.
        std::vector<std::string> pending;
        {
            std::lock_guard guard(storeMutex);
            for (const auto& [name, entry] : contexts) {
                if (entry.synced && entry.mirrorPending) pending.push_back(name);
            }
        }
        for (const auto& name : pending) mirror(name, false);
    }

    // ---- observers -------------------------------------------------------------------------

    std::vector<std::shared_ptr<F2KeyValueStoreDelegate>> observersOf(const std::string& name) {
        std::vector<std::shared_ptr<F2KeyValueStoreDelegate>> live;
        // The result holds strong references, so callers run the observers without this lock, and
        // an observer may add or remove observers from inside its callback.
        std::lock_guard guard(observersMutex);
        auto found = observers.find(name);
        if (found == observers.end()) return live;
        auto& list = found->second;
        // One pass drops the entries whose observer is gone and collects the living ones.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&live](const std::weak_ptr<F2KeyValueStoreDelegate>& weak) {
                                      auto observer = weak.lock();
                                      if (!observer) return true;
                                      live.push_back(std::move(observer));
                                      return false;
                                  }),
                   list.end());
        return live;
    }

    // Runs on the thread that made the write, unlike notifyUpdated, which is queued to the main
    // thread.
    void notifyChangedLocally(const std::string& name) {
        auto store = owner.lock();
        if (!store) return;
        for (const auto& observer : observersOf(name)) observer->keyValueChangedLocally(*store, name);
    }

    void notifyUpdated(const std::shared_ptr<const F2KeyValueStoreContext>& context) {
        auto store = owner.lock();
        if (!store) return;
        for (const auto& observer : observersOf(context->name())) observer->keyValueUpdated(*store, context);
    }
};

// The store's ear on the synced preferences; holds the store weakly.
class F2KeyValueStorePrefEar : public KXATPPreferenceObserverInterface, public KXATPManagerObserverInterface {
public:
    explicit F2KeyValueStorePrefEar(std::weak_ptr<F2KeyValueStore::Impl> impl) : impl_(std::move(impl)) {}

    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override {
        if (auto impl = impl_.lock(); impl && preference) impl->preferenceUpdated(*preference);
    }
    void tarvoPrefPreferenceConflict(
        const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>& conflict) override {
        if (auto impl = impl_.lock()) impl->preferenceConflict(conflict);
    }
    // Populating and backfilling can both bring in values this device has not seen, so each leads
    // to a full comparison.
    void tarvoPrefManagerIsPopulated(KXATarvoPrefManager&) override {
        if (auto impl = impl_.lock()) impl->reconcile();
    }
    void tarvoPrefManagerHasBackfilled(KXATarvoPrefManager&) override {
        if (auto impl = impl_.lock()) impl->reconcile();
    }
    // Only sends the contexts marked as pending; the full comparison belongs to the two notices
    // above.
    void tarvoPrefManagerHasSynched(KXATarvoPrefManager&) override {
        if (auto impl = impl_.lock()) impl->sendPending();
    }

private:
    std::weak_ptr<F2KeyValueStore::Impl> impl_;
};

// Defined after the ear class, because the casts need its complete type. The ear is registered in
// two roles and must be removed from both. A missing manager or ear leaves nothing to remove.
void F2KeyValueStore::Impl::detachEar(const std::shared_ptr<KXATarvoPrefManager>& manager,
                                      const std::shared_ptr<F2KeyValueStorePrefEar>& ear) {
    if (!manager || !ear) return;
    manager->removePreferenceObserver(std::static_pointer_cast<KXATPPreferenceObserverInterface>(ear));
    manager->removeManagerObserver(std::static_pointer_cast<KXATPManagerObserverInterface>(ear));
}

// ---------------------------------------------------------------------------------------------

namespace {

std::mutex kvsOpenStoresMutex;  // guards kvsOpenStores
// Lets wipeData reach every open store in the process without keeping any of them alive. Expired
// entries are cleared whenever a store is created.
std::vector<std::weak_ptr<F2KeyValueStore::Impl>> kvsOpenStores;

using KvsEntries = std::map<std::string, F2KeyValueStore::Impl::Entry>;

KvsEntries kvsLoad(const std::shared_ptr<Tarvo::Sql::Database>& database) {
    KvsEntries loaded;
    Tarvo::Sql::Sql sql(database);
    auto rows = sql.prepare("SELECT name, content, serverSynced, mirrorPending FROM KeyValueContext");
    while (rows.step()) {
        auto content = F2KeyValueStore::decodeContent(rows.text(1));
        if (!content) {
            // The row stays in the file while the context is missing from memory; the next write
            // of a context with that name replaces it.
            KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "F2KeyValueStore: skipped a context that does not decode");
            continue;
        }
        F2KeyValueStore::Impl::Entry entry;
        entry.content = std::move(*content);
        entry.synced = rows.integer(2) != 0;
        entry.mirrorPending = rows.integer(3) != 0;
        loaded.emplace(rows.text(0), std::move(entry));
    }
    return loaded;
}

}  // namespace

// Throws for a null key store. Errors from the key, the file or the schema also reach the caller,
// unlike in F2KeyValueDatabase::create, which logs them and returns a closed object.
std::shared_ptr<F2KeyValueStore> F2KeyValueStore::create(const std::shared_ptr<Tarvo::Key::Store>& keyStore) {
    if (!keyStore) throw KXInvalidArgumentException("Argument is null: keyStore");
    const std::string key = keyStore->key(kKeyName);
    const std::string path = databasePath();
    // Nothing in a file this key does not open can be read again: start anew.
    auto database = Tarvo::Sql::SqliteSeeFactory::createOrReplace(path, key, false);
    Tarvo::Sql::Sql(database).execute(kKvsSchema);
    auto impl = std::make_shared<Impl>(database, kvsLoad(database));
    auto store = std::make_shared<F2KeyValueStore>(Passkey(), impl);
    // Possible only once the store exists. Until it is set, observers could not be called, so it
    // comes before the store is made known to others.
    impl->owner = store;
    {
        std::lock_guard guard(kvsOpenStoresMutex);
        std::erase_if(kvsOpenStores, [](const auto& weak) { return weak.expired(); });
        kvsOpenStores.push_back(impl);
    }
    return store;
}

F2KeyValueStore::F2KeyValueStore(const Passkey&, std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Closes explicitly, because a callback on another thread may hold the Impl for a moment longer;
// the database and the ear are let go now all the same.
F2KeyValueStore::~F2KeyValueStore() { impl_->close(); }

// May be called again with another manager: the new ear replaces the old one, which is then
// removed from the manager it was listening to. A null manager or a closed store changes nothing.
void F2KeyValueStore::hookupTarvoPref(const std::shared_ptr<KXATarvoPrefManager>& prefManager) {
    if (!prefManager) return;
    std::shared_ptr<F2KeyValueStorePrefEar> ear;
    std::shared_ptr<KXATarvoPrefManager> previous;
    std::shared_ptr<F2KeyValueStorePrefEar> previousEar;
    {
        std::lock_guard guard(impl_->storeMutex);
        if (!impl_->database) return;
        previous = impl_->prefManager.lock();
        previousEar = impl_->prefEar;
        ear = std::make_shared<F2KeyValueStorePrefEar>(impl_);
        // Ear and manager are set under one lock, so close finds a matching pair to detach.
        impl_->prefEar = ear;
        impl_->prefManager = prefManager;
    }
    impl_->detachEar(previous, previousEar);
    // The observers are added before the comparison, so a change arriving in between is noticed.
    // If the preferences are not set up yet, reconcile returns at once and the populated notice
    // runs it later.
    prefManager->addPreferenceObserver(std::static_pointer_cast<KXATPPreferenceObserverInterface>(ear),
                                       kMirrorMarker);
    prefManager->addManagerObserver(std::static_pointer_cast<KXATPManagerObserverInterface>(ear));
    impl_->reconcile();
}

// Gives contexts that exist only as an older shared mirror a copy here and a mirror of this device
// kind. It does nothing until the preferences are set up, so call it after that. Contexts already
// known here, or with an own mirror, are skipped, so one that was moved is not moved again.
void F2KeyValueStore::migrateOldPreferences() {
    auto manager = impl_->currentManager();
    if (!manager || !manager->isSetUp()) return;
    const std::string legacy = kLegacyMirrorPrefix;
    for (const auto& key : manager->allPreferenceKeys()) {
        if (key.deviceSpecific || key.name.compare(0, legacy.size(), legacy) != 0) continue;
        const std::string name = key.name.substr(legacy.size());
        {
            std::lock_guard guard(impl_->storeMutex);
            if (!impl_->database || impl_->contexts.count(name) != 0) continue;
        }
        if (manager->valueForPrefKey({impl_->mirrorName(name), false})) continue;
        auto value = manager->valueForPrefKey(key);
        if (!value) continue;
        impl_->takeServerVersion(name, *value, Impl::TakeRule::MayCreate);
        // takeServerVersion does not report its result; a text that did not decode or could not be
        // saved leaves no synced context behind, and then nothing is sent.
        if (contextIsServerSynced(name)) {
            KXLOG_INFO(KXConsoleCategory::MIGRATION, "F2KeyValueStore: moved an older mirrored context");
            impl_->mirror(name, false);
        }
    }
}

// Closes every listed store of the process and then removes the file they share. Stores still held
// by callers stay usable as closed ones: their writes are dropped and their contexts are gone.
void F2KeyValueStore::wipeData() {
    std::vector<std::shared_ptr<Impl>> open;
    {
        std::lock_guard guard(kvsOpenStoresMutex);
        // Strong references are gathered under the list's lock, and the stores are closed after it
        // is released.
        for (const auto& weak : kvsOpenStores) {
            if (auto impl = weak.lock()) open.push_back(std::move(impl));
        }
        kvsOpenStores.clear();
    }
    // Closed before the file is removed, so that no listed store still writes to it.
    for (const auto& impl : open) impl->close();
    try {
        Tarvo::Sql::Database::removeFiles(databasePath());
    } catch (const std::exception& e) {
        KXLOG_WARN(KXConsoleCategory::DATABASE_MANAGER, "F2KeyValueStore: wipe: %s", e.what());
    }
}

void F2KeyValueStore::wipe() {
    // wipeData may close this store a second time, which does nothing.
    impl_->close();
    wipeData();
}

bool F2KeyValueStore::isOpen() const {
    std::lock_guard guard(impl_->storeMutex);
    return impl_->database != nullptr;
}

// An unknown context gives a null value. The typed getters all read through this method and leave
// the conversion, with their default, to F2KeyValueStoreContext. The result is a copy, so it can
// be used after the lock is gone.
platform::Value F2KeyValueStore::objectForKey(const std::string& key, const std::string& context) const {
    std::lock_guard guard(impl_->storeMutex);
    auto found = impl_->contexts.find(context);
    if (found == impl_->contexts.end()) return Value();
    return found->second.content[key];
}

std::optional<std::string> F2KeyValueStore::stringForKey(const std::string& key, const std::string& context) const {
    return F2KeyValueStoreContext::stringOf(objectForKey(key, context));
}

std::optional<platform::Value::Array> F2KeyValueStore::arrayForKey(const std::string& key,
                                                                  const std::string& context) const {
    return F2KeyValueStoreContext::arrayOf(objectForKey(key, context));
}

std::int32_t F2KeyValueStore::integerForKey(const std::string& key, const std::string& context) const {
    return integerForKey(key, context, 0);
}

std::int32_t F2KeyValueStore::integerForKey(const std::string& key, const std::string& context,
                                            std::int32_t orDefault) const {
    return F2KeyValueStoreContext::integerOf(objectForKey(key, context), orDefault);
}

float F2KeyValueStore::floatForKey(const std::string& key, const std::string& context) const {
    // Narrowed from the double, so digits beyond a float's precision are lost.
    return static_cast<float>(doubleForKey(key, context));
}

double F2KeyValueStore::doubleForKey(const std::string& key, const std::string& context) const {
    return F2KeyValueStoreContext::doubleOf(objectForKey(key, context), 0);
}

bool F2KeyValueStore::boolForKey(const std::string& key, const std::string& context) const {
    return boolForKey(key, context, false);
}

bool F2KeyValueStore::boolForKey(const std::string& key, const std::string& context, bool orDefault) const {
    return F2KeyValueStoreContext::boolOf(objectForKey(key, context), orDefault);
}

// Asking for an unknown name is also a write: it creates and saves an empty, local-only context.
// The observers are not told. On a closed store the caller still gets an empty dictionary, but
// nothing is kept.
platform::Value F2KeyValueStore::contextWithName(const std::string& name) {
    {
        std::lock_guard guard(impl_->storeMutex);
        auto found = impl_->contexts.find(name);
        if (found != impl_->contexts.end()) return found->second.content;
    }
    Value content = Value::dictionary();
    // The change touches nothing, but returning true is enough to have the entry saved. The lock
    // above is released by now, as writeContext takes it again.
    impl_->writeContext(name, [](Value&) { return true; });
    return content;
}

bool F2KeyValueStore::contextIsServerSynced(const std::string& name) const {
    std::lock_guard guard(impl_->storeMutex);
    auto found = impl_->contexts.find(name);
    return found != impl_->contexts.end() && found->second.synced;
}

void F2KeyValueStore::setObject(const platform::Value& value, const std::string& key, const std::string& context,
                                bool force) {
    const bool written = impl_->writeContext(context, [&](Value& content) {
        // A null value means removal. The write counts even when the key was not there, so the
        // context is still saved, mirrored and announced.
        if (value.isNull()) {
            content.erase(key);
        } else {
            content[key] = value;
        }
        return true;
    });
    if (written) impl_->afterLocalWrite(context, force);
}

void F2KeyValueStore::setInteger(std::int32_t value, const std::string& key, const std::string& context) {
    setObject(Value(value), key, context);
}

void F2KeyValueStore::setFloat(float value, const std::string& key, const std::string& context) {
    setObject(Value(value), key, context);
}

void F2KeyValueStore::setDouble(double value, const std::string& key, const std::string& context) {
    setObject(Value(value), key, context);
}

void F2KeyValueStore::setBool(bool value, const std::string& key, const std::string& context) {
    setObject(Value(value), key, context);
}

void F2KeyValueStore::setDefault(const platform::Value& value, const std::string& key, const std::string& context) {
    if (value.isNull()) return;
    const bool written = impl_->writeContext(context, [&](Value& content) {
        // Test and write happen under one lock, so two callers cannot both find the key missing.
        // When the key exists, false skips the save, the mirror and the notice.
        if (content.contains(key)) return false;
        content[key] = value;
        return true;
    });
    if (written) impl_->afterLocalWrite(context, false);
}

// Replaces the whole dictionary, so keys absent from the new one are gone. An empty dictionary is
// accepted; any other type throws before anything changes.
void F2KeyValueStore::updateContext(const std::string& name, const platform::Value& dictionary) {
    if (!dictionary.isDictionary()) throw KXInvalidArgumentException("Argument is not a dictionary: dictionary");
    const bool written = impl_->writeContext(name, [&](Value& content) {
        content = dictionary;
        return true;
    });
    if (written) impl_->afterLocalWrite(name, false);
}

// When syncing is turned on, a server copy that decodes replaces the local content; with no server
// copy, content that is not empty is sent. When it is turned off, the content stays, the pending
// mark is cleared and the server's mirror is left in place. An unknown name is created with the
// given flag.
void F2KeyValueStore::setContextToBeServerSynced(const std::string& name, bool synced) {
    std::shared_ptr<KXATarvoPrefManager> manager;
    bool empty = true;
    {
        std::lock_guard guard(impl_->storeMutex);
        if (!impl_->database) return;
        auto found = impl_->contexts.find(name);
        if (found != impl_->contexts.end() && found->second.synced == synced) return;
        Impl::Entry updated = found != impl_->contexts.end() ? found->second : Impl::Entry();
        updated.synced = synced;
        if (!synced) updated.mirrorPending = false;
        if (!impl_->saveLocked(name, updated)) return;
        empty = updated.content.size() == 0;
        // The flag must be in the map before the steps below, since both mirror and
        // takeServerVersion ignore a context that is not synced.
        impl_->contexts[name] = std::move(updated);
        manager = impl_->prefManager.lock();
    }
    // Without preferences that are set up, nothing is compared now; reconcile makes the same
    // choice for synced contexts once they are.
    if (!synced || !manager || !manager->isSetUp()) return;
    auto server = Impl::readMirror(*manager, mirrorPreferenceName(name), std::string(kLegacyMirrorPrefix) + name);
    if (server) {
        impl_->takeServerVersion(name, *server, Impl::TakeRule::ExistingOnly);
    } else if (!empty) {
        impl_->mirror(name, false);
    }
}

void F2KeyValueStore::removeContext(const std::string& name) {
    std::shared_ptr<KXATarvoPrefManager> manager;
    {
        std::lock_guard guard(impl_->storeMutex);
        auto found = impl_->contexts.find(name);
        if (!impl_->database || found == impl_->contexts.end()) return;
        const bool synced = found->second.synced;
        // A failed delete stops here, with the context still in memory and its mirror untouched.
        if (!impl_->deleteLocked(name)) return;
        impl_->contexts.erase(found);
        // Stays null for a local-only context, so a mirror on the server under the same name is
        // not deleted.
        if (synced) manager = impl_->prefManager.lock();
    }
    // The local context goes first, so that the notice of the mirror's removal finds nothing to
    // take.
    if (manager) manager->deletePreferenceForKey({mirrorPreferenceName(name), false});
}

// The observer is held weakly and hears only about this context; adding it twice has no effect.
// The order of adding is the order in which observers are asked about a conflict.
void F2KeyValueStore::addObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer,
                                  const std::string& context) {
    if (!observer) return;
    std::lock_guard guard(impl_->observersMutex);
    auto& list = impl_->observers[context];
    for (const auto& weak : list) {
        if (weak.lock() == observer) return;
    }
    list.push_back(observer);
}

// Removes the observer from every context and clears dead entries on the way. With null, only the
// dead entries go.
void F2KeyValueStore::removeObserver(const std::shared_ptr<F2KeyValueStoreDelegate>& observer) {
    std::lock_guard guard(impl_->observersMutex);
    for (auto& [name, list] : impl_->observers) {
        std::erase_if(list, [&](const std::weak_ptr<F2KeyValueStoreDelegate>& weak) {
            auto held = weak.lock();
            return !held || held == observer;
        });
    }
}

const std::string& F2KeyValueStore::deviceKind() const { return impl_->deviceKind; }

std::string F2KeyValueStore::mirrorPreferenceName(const std::string& name) const { return impl_->mirrorName(name); }

std::string F2KeyValueStore::databasePath() { return Tarvo::Paths::databasePath(kFileName); }

// Anything but a dictionary is written as an empty one, so the text decodes to a dictionary again.
std::string F2KeyValueStore::encodeContent(const platform::Value& dictionary) {
    return platform::JsonSerialization::write(kvsToJsonForm(dictionary.isDictionary() ? dictionary : Value::dictionary()));
}

// None covers text that is not JSON, a bad or unknown tag at any depth, and a top level that is
// not a dictionary. The text {"$date": 5} reads as a date and is refused, while {"$dict":
// {"$date": 5}} gives a dictionary.
std::optional<platform::Value> F2KeyValueStore::decodeContent(std::string_view text) {
    auto json = platform::JsonSerialization::tryParse(text);
    if (!json) return std::nullopt;
    auto content = kvsFromJsonForm(*json);
    if (!content || !content->isDictionary()) return std::nullopt;
    return content;
}
