/*
 * Keeps one owner's tags and categories in sorted lists and turns a run of folder changes into
 * index updates that a list view can apply. Changes from the notification hub and from the initial
 * tag listing are only parked in two pending maps; processUpdates later merges them, swaps in the
 * new lists and tells the observers. A custom tag order, stored as JSON with one member per owner,
 * can be laid over the default order. A change of that preference just raises a flag, and
 * processTagArrangement adopts the stored order. Callbacks hold the list weakly, and those that
 * may arrive elsewhere hop to the main run loop before touching its state.
 */
#include "src/mail/lists/F2MessageFolderList.h"

#include "src/mail/lists/F2MessageSearch.h"

#include <json/json.h>

#include <algorithm>
#include <set>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2MessageTagsTarvoQ.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

// Accepts both spellings of a JSON flag, true or a number such as 1. A missing member, null or a
// text, even "1", counts as false.
bool numberIsNonZero(const Json::Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumeric()) return v.asDouble() != 0;
    return false;
}

bool isCategory(const F2MessageFolder& folder) { return numberIsNonZero(folder.json()["category"]); }

// By `order`, then (equal orders) by folder id, so the order never depends on arrival.
void sortByOrder(std::vector<F2MessageFolder::Ptr>& folders) {
    // The id comparison runs only when the orders are equal, so distinct ids never tie and
    // std::sort, which is not stable, still gives one fixed result. Entries must not be null, as
    // both sides are dereferenced.
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        return a->order() != b->order() ? a->order() < b->order() : a->folderId() < b->folderId();
    });
}

// Maps folder id to position. Should an id occur twice, the later position wins. The result
// describes the vector as it is now and must be rebuilt whenever that vector is replaced.
std::unordered_map<std::string, std::size_t> indexesOf(const std::vector<F2MessageFolder::Ptr>& folders) {
    std::unordered_map<std::string, std::size_t> out;
    for (std::size_t i = 0; i < folders.size(); ++i) out[folders[i]->folderId()] = i;
    return out;
}

// Adapts the preference manager to the order store. The manager is held weakly and locked for each
// call, so once it is gone a read yields no value and writes and removals do nothing.
class PreferenceStore : public F2MessageFolderOrderStore, public std::enable_shared_from_this<PreferenceStore> {
public:
    explicit PreferenceStore(std::weak_ptr<KXATarvoPrefManager> manager) : manager_(std::move(manager)) {}
    // Reads, writes and removals share this key, and observe builds its key pair from the same
    // name and flag. They have to stay in step, or changes would be watched on a different
    // preference than the one written.
    static platform::Value keyDict() { return platform::Value::dictionary({{kPreferenceName, true}}); }
    std::optional<std::string> value() const override {
        auto m = manager_.lock();
        return m ? m->valueForPrefKeyDict(keyDict()) : std::nullopt;
    }
    void write(const std::string& value) override {
        if (auto m = manager_.lock()) m->setValueForKeyDict(keyDict(), value, true);
    }
    void remove() override {
        if (auto m = manager_.lock()) m->deletePreferenceForKeyDict(keyDict());
    }
    std::shared_ptr<void> observe(std::function<void()> changed) override {
        auto m = manager_.lock();
        if (!m) return nullptr;
        struct Ear : KXATPPreferenceObserverInterface {
            std::function<void()> changed;
            void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>&) override { changed(); }
        };
        // The observer is filled in before it is registered, since a notification may call
        // `changed` from then on.
        auto ear = std::make_shared<Ear>();
        ear->changed = std::move(changed);
        const KXATarvoPrefPreferenceKeyPair key(kPreferenceName, true);
        m->addPreferenceObserver(ear, key);
        std::weak_ptr<KXATarvoPrefManager> weak = m;
        // The returned handle is the subscription: its deleter holds the observer alive and, when
        // the last copy is dropped, deregisters it if the manager still exists. The deleter frees
        // nothing through the raw pointer; that pointer only makes the handle non-null, which
        // start() tests.
        return std::shared_ptr<void>(ear.get(), [ear, weak, key](void*) {
            if (auto manager = weak.lock()) manager->removePreferenceObserver(ear, key);
        });
    }

private:
    std::weak_ptr<KXATarvoPrefManager> manager_;
};

}  // namespace

// Gives null when the manager is already gone. The list accepts a null store: it then reads no
// stored order and exports nothing.
std::shared_ptr<F2MessageFolderOrderStore> F2MessageFolderOrderStore::preferenceStore(std::weak_ptr<KXATarvoPrefManager> manager) {
    if (manager.expired()) return nullptr;
    return std::make_shared<PreferenceStore>(std::move(manager));
}

// Every flag mixes in its own constant, and no combination of them cancels out, so the eight flag
// settings of one owner hash differently. A field added to the filter's equality may be left out
// here, but a field that equality ignores must not be hashed.
std::size_t F2MessageFolderFilter::hash() const {
    return std::hash<std::int32_t>()(owner) ^ (includeInbox ? 0x9e37u : 0) ^ (includeHidden ? 0x79b9u << 1 : 0) ^
           (includeCategories ? 0x7f4au << 2 : 0);
}

bool F2MessageFolderFilter::evaluateFolder(const F2MessageFolder& folder) const {
    if (!includeInbox && folder.folderId() == kF2TarvoMsgFolderIdInboxTag) return false;
    // Here a missing "visible" counts as hidden.
    if (!includeHidden && !numberIsNonZero(folder.json()["visible"])) return false;
    // Inbox and hidden folders are settled by now. A folder with "visible": 1 and "category": 1
    // therefore passes only if the filter takes categories, while a plain visible tag passes
    // either way.
    if (includeCategories) return true;
    return !isCategory(folder);
}

// The mailbox index is built from the member, not from the moved-out parameter, so `mailboxes_`
// has to be declared before `indexesKeyedByMailboxId_`. Nothing here changes the mailboxes later,
// so that index is built just once.
F2MessageFolderList::F2MessageFolderList(F2MessageFolderFilter filter, std::weak_ptr<F2MessageTagsTarvoQ> tagsTarvoQ,
                                         std::vector<F2MessageFolder::Ptr> mailboxes, std::shared_ptr<F2MessageNotifications> notifications,
                                         std::shared_ptr<F2MessageFolderOrderStore> orderStore)
    : filter_(filter),
      tagsTarvoQ_(std::move(tagsTarvoQ)),
      mailboxes_(std::move(mailboxes)),
      indexesKeyedByMailboxId_(indexesOf(mailboxes_)),
      notifications_(std::move(notifications)),
      orderStore_(std::move(orderStore)) {}

// The hub knows this list by the address of `ear_`, the same object that start() registered.
F2MessageFolderList::~F2MessageFolderList() {
    if (notifications_) notifications_->removeFolderUpdateObserver(ear_.get());
}

// Separate from the constructor because weak_from_this() gives an empty pointer until a shared_ptr
// owns the list; every callback below would then find no list and do nothing.
void F2MessageFolderList::start() {
    std::weak_ptr<F2MessageFolderList> weak = weak_from_this();
    if (orderStore_ && !orderObservation_) {
        orderObservation_ = orderStore_->observe([weak] {
            // The store may report a change from wherever the preference was updated, so the check
            // is moved to the main run loop. The weak pointer is locked only there, as the list
            // may die in between.
            platform::RunLoop::main().perform([weak] {
                if (auto self = weak.lock()) self->checkCustomTagArrangementHasChanged();
            });
        });
    }
    if (notifications_) {
        notifications_->addFolderUpdateObserver(ear_, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->folderDidUpdate(n);
        });
    }
    const auto tags = tagsTarvoQ_.lock();
    if (!tags) return;
    // A copy of the filter goes into the block, so folders can be sifted without locking the list
    // or reading its members off the main run loop.
    const auto filter = filter_;
    tags->listTagsUsingBlock([weak, filter](const std::vector<F2MessageFolder::Ptr>& folders) {
        std::vector<F2MessageFolder::Ptr> kept;
        for (const auto& f : folders) {
            if (f && filter.evaluateFolder(*f)) kept.push_back(f);
        }
        platform::RunLoop::main().perform([weak, kept] {
            auto self = weak.lock();
            if (!self) return;
            // The listing is parked like any later change, so the first fill goes through
            // processUpdates too and is reported as insertions.
            for (const auto& f : kept) (isCategory(*f) ? self->pendingUpdatesCategories_ : self->pendingUpdatesTags_)[f->folderId()] = f;
            if (!self->pendingUpdatesTags_.empty()) self->hasPendingUpdatesTags_ = true;
            if (!self->pendingUpdatesCategories_.empty()) self->hasPendingUpdatesCategories_ = true;
            self->setHasPendingUpdates(self->hasPendingUpdatesTags_ || self->hasPendingUpdatesCategories_);
            self->checkCustomTagArrangementHasChanged();
        });
    });
}

// Every set is reported, an unchanged YES too: the users restart their 0.1 s wait at each report,
// so a burst of folder changes is processed once, after its last change.
void F2MessageFolderList::setHasPendingUpdates(bool value) {
    const bool old = hasPendingUpdates_;
    hasPendingUpdates_ = value;
    observable_.didSetValueForKey("hasPendingUpdates", platform::Value(old), platform::Value(value));
}

// As with the other flag, the member is set before the report, so an observer that asks
// valueForKeyPath during the callback reads the new value.
void F2MessageFolderList::setHasPendingTagArrangement(bool value) {
    const bool old = hasPendingTagArrangement_;
    hasPendingTagArrangement_ = value;
    observable_.didSetValueForKey("hasPendingTagArrangement", platform::Value(old), platform::Value(value));
}

platform::Value F2MessageFolderList::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "hasPendingUpdates") return platform::Value(hasPendingUpdates_);
    if (keyPath == "hasPendingTagArrangement") return platform::Value(hasPendingTagArrangement_);
    return {};
}

void F2MessageFolderList::folderDidUpdate(const platform::Notification& notification) {
    if (notification.name != kF2MessageFolderUpdateNotificationName) return;
    const auto& info = F2MessageNotificationInfo::from(notification);
    // The hub reports folders of all owners, while this list holds those of one.
    if (!info.folderIdPath || info.folderIdPath->owner != filter_.owner) return;
    const bool category = info.folder && isCategory(*info.folder);
    // A folder that fails the filter is treated like a deleted one: if "visible" goes from 1 to 0,
    // the value becomes null and the folder leaves the list. Without a folder the category is
    // unknown, which does no harm, as both pending maps then get null for the id.
    F2MessageFolder::Ptr value = info.folder && filter_.evaluateFolder(*info.folder) ? info.folder : nullptr;
    setPendingUpdatesValue(std::move(value), info.folderIdPath->folderId, category);
}

// Parks the newest state of a folder, replacing an earlier pending one, and null in the other map.
// If tag "7" turns into a category, the categories get the folder and the tags a null, so
// processing deletes it from one list and inserts it in the other. A null for an id the list never
// held has no effect.
void F2MessageFolderList::setPendingUpdatesValue(F2MessageFolder::Ptr value, const std::string& folderId, bool category) {
    (category ? pendingUpdatesCategories_ : pendingUpdatesTags_)[folderId] = std::move(value);
    (category ? pendingUpdatesTags_ : pendingUpdatesCategories_)[folderId] = nullptr;
    hasPendingUpdatesTags_ = true;
    hasPendingUpdatesCategories_ = true;
    setHasPendingUpdates(true);
}

F2MessageFolderList::Result F2MessageFolderList::processUpdates() {
    const bool tagsFlag = hasPendingUpdatesTags_;
    auto tags = processUpdatesWithPendingList(pendingUpdatesTags_, hasPendingUpdatesTags_, 0);
    // Reported only if the pass cleared its flag. With both flags set, this first report still
    // says true because the categories are waiting, and the one after the second pass says false.
    if (tagsFlag != hasPendingUpdatesTags_) setHasPendingUpdates(hasPendingUpdatesTags_ || hasPendingUpdatesCategories_);
    const bool categoriesFlag = hasPendingUpdatesCategories_;
    auto categories = processUpdatesWithPendingList(pendingUpdatesCategories_, hasPendingUpdatesCategories_, 1);
    if (categoriesFlag != hasPendingUpdatesCategories_) setHasPendingUpdates(hasPendingUpdatesTags_ || hasPendingUpdatesCategories_);
    // The positions differ from the type numbers passed above: categories are entry 0 and tags
    // entry 1, though type 0 means tags. A list without visible changes gives no entry.
    Result result{categories && !categories->isEmpty() ? categories : std::nullopt, tags && !tags->isEmpty() ? tags : std::nullopt};
    if (result[0] || result[1]) {
        // Observers are called once both lists are in place, so they can read either. The loop
        // runs over a copy, which lets an observer add or remove itself during the call.
        const auto observers = observers_;
        for (const auto& weak : observers) {
            if (auto o = weak.lock()) o->listDidUpdate(*this, result);
        }
    }
    return result;
}

// Merges one pending map into its list and returns the difference. Reload and delete positions
// refer to the list before the change, insert positions to the list after it, so the first two
// must be collected before setTags or setCategories and the last afterwards. An empty map returns
// early and leaves the flag as it was.
std::optional<F2VirtualListUpdates> F2MessageFolderList::processUpdatesWithPendingList(Pending& pending, bool& flag, int type) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s processUpdatesWithPendingList:hasUpdates:type: %d", description().c_str(), type);
    if (pending.empty()) return std::nullopt;
    F2VirtualListUpdates record;
    std::vector<std::string> deleted, renamed, inserted;
    const auto& current = type == 0 ? tags_ : categories_;
    std::map<std::string, F2MessageFolder::Ptr> working;
    for (const auto& f : current) working[f->folderId()] = f;
    for (const auto& [id, value] : pending) {
        if (!value) {
            // Only an id that was really in the list counts as deleted.
            if (working.erase(id)) deleted.push_back(id);
            continue;
        }
        const auto it = working.find(id);
        if (it != working.end()) {
            // Only a new name asks for a reload. A changed order shows up as a move, and other
            // changes are taken over without an entry in the record.
            if (it->second->name() != value->name()) renamed.push_back(id);
        } else {
            inserted.push_back(id);
        }
        working[id] = value;
    }
    const bool custom = type == 0 && customTagArrangement_.has_value();
    // Has to be a copy: the setter below rebuilds the member, and the old positions are still
    // needed for the moves.
    const auto oldMap = type == 0 ? indexesKeyedByTagId_ : indexesKeyedByCategoryId_;
    auto positionIn = [](const std::vector<std::string>& order, const std::string& id) {
        const auto it = std::find(order.begin(), order.end(), id);
        return it == order.end() ? kNotFound : static_cast<std::size_t>(it - order.begin());
    };
    for (const auto* ids : {&renamed, &deleted}) {
        auto& set = ids == &renamed ? record.indexSetToReload : record.indexSetToDelete;
        for (const auto& id : *ids) {
            if (custom) {
                // With a custom order, rows follow that order, so positions come from it. It still
                // contains deleted ids here, because updateTagArrangement drops them only when
                // setTags runs.
                if (const auto p = positionIn(*customTagArrangement_, id); p != kNotFound) set.insert(p);
            } else if (const auto it = oldMap.find(id); it != oldMap.end()) {
                set.insert(it->second);
            }
        }
    }
    std::vector<F2MessageFolder::Ptr> next;
    for (auto& [id, f] : working) next.push_back(f);
    sortByOrder(next);
    if (type == 0) {
        // Also brings the custom order up to date, which gives inserted ids the position looked up
        // below.
        setTags(std::move(next));
    } else {
        setCategories(std::move(next));
    }
    pending.clear();
    flag = false;
    const auto& newMap = type == 0 ? indexesKeyedByTagId_ : indexesKeyedByCategoryId_;
    for (const auto& id : inserted) {
        if (custom) {
            if (const auto p = positionIn(*customTagArrangement_, id); p != kNotFound) record.indexSetToInsert.insert(p);
        } else if (const auto it = newMap.find(id); it != newMap.end()) {
            record.indexSetToInsert.insert(it->second);
        }
    }
    // Under a custom order a changed `order` value moves no row, so no moves are recorded.
    // Otherwise every surviving folder whose position differs is one: deleting a from a, b, c
    // gives delete 0 and the moves 1 to 0 and 2 to 1.
    if (!custom) {
        for (const auto& [id, position] : newMap) {
            if (const auto it = oldMap.find(id); it != oldMap.end() && it->second != position) record.moves.push_back({it->second, position});
        }
        // The index map is unordered, so sorting makes the record the same on every run.
        std::sort(record.moves.begin(), record.moves.end());
    }
    return record;
}

void F2MessageFolderList::setTags(std::vector<F2MessageFolder::Ptr> tags) {
    tags_ = std::move(tags);
    // Must precede updateTagArrangement, which takes the set of existing ids from this index.
    indexesKeyedByTagId_ = indexesOf(tags_);
    if (customTagArrangement_) updateTagArrangement();
}

void F2MessageFolderList::setCategories(std::vector<F2MessageFolder::Ptr> categories) {
    categories_ = std::move(categories);
    indexesKeyedByCategoryId_ = indexesOf(categories_);
}

// With a custom order the position leads to an id and the id to its place in the default order.
// For the custom order c, a over the tags a, b, c, index 0 gives "c", then default position 2.
// Null is returned past the end and for an ordered id that has no tag.
F2MessageFolder::Ptr F2MessageFolderList::tagAtIndex(std::size_t i) const {
    if (!customTagArrangement_) return i < tags_.size() ? tags_[i] : nullptr;
    if (i >= customTagArrangement_->size()) return nullptr;
    const auto it = indexesKeyedByTagId_.find((*customTagArrangement_)[i]);
    return it == indexesKeyedByTagId_.end() ? nullptr : tags_[it->second];
}

std::size_t F2MessageFolderList::indexForMailboxId(const std::string& id) const {
    const auto it = indexesKeyedByMailboxId_.find(id);
    return it == indexesKeyedByMailboxId_.end() ? kNotFound : it->second;
}

std::size_t F2MessageFolderList::indexForCategoryId(const std::string& id) const {
    const auto it = indexesKeyedByCategoryId_.find(id);
    return it == indexesKeyedByCategoryId_.end() ? kNotFound : it->second;
}

std::size_t F2MessageFolderList::indexForTagId(const std::string& id, bool useCustomOrder) const {
    if (useCustomOrder) {
        // Does not fall back to the default order; a caller asking for custom positions gets
        // kNotFound while there is none.
        if (!customTagArrangement_) return kNotFound;
        const auto it = std::find(customTagArrangement_->begin(), customTagArrangement_->end(), id);
        return it == customTagArrangement_->end() ? kNotFound : static_cast<std::size_t>(it - customTagArrangement_->begin());
    }
    const auto it = indexesKeyedByTagId_.find(id);
    return it == indexesKeyedByTagId_.end() ? kNotFound : it->second;
}

// If an id exists in more than one list, mailboxes win over categories and categories over tags.
F2MessageFolder::Ptr F2MessageFolderList::folderWithId(const std::string& id) const {
    if (const auto i = indexForMailboxId(id); i != kNotFound) return mailboxes_[i];
    if (const auto i = indexForCategoryId(id); i != kNotFound) return categories_[i];
    if (const auto it = indexesKeyedByTagId_.find(id); it != indexesKeyedByTagId_.end()) return tags_[it->second];
    return nullptr;
}

// Tags come in their default order here, even while a custom order is set.
std::vector<F2MessageFolder::Ptr> F2MessageFolderList::allFolders() const {
    std::vector<F2MessageFolder::Ptr> out(mailboxes_);
    out.insert(out.end(), categories_.begin(), categories_.end());
    out.insert(out.end(), tags_.begin(), tags_.end());
    return out;
}

// Asks only whether the preference has a value; the text is neither parsed nor searched for this
// owner.
bool F2MessageFolderList::userHasCustomFolderOrder() const { return orderStore_ && orderStore_->value().has_value(); }

std::string F2MessageFolderList::description() const {
    return "F2MessageFolderList[" + std::to_string(tags_.size()) + " tags, " + std::to_string(categories_.size()) + " categories]";
}

std::string F2MessageFolderList::debugDescription() const {
    const auto listed = [](const std::vector<F2MessageFolder::Ptr>& folders) {
        std::string out = "(";
        for (const auto& folder : folders) {
            if (out.size() > 1) out += ", ";
            out += folder ? folder->description() : "(null)";
        }
        return out + ")";
    };
    return "F2MessageFolderList[tags:" + listed(tags_) + " categories:" + listed(categories_) + "]";
}

void F2MessageFolderList::addObserver(const std::shared_ptr<F2VirtualListObserver>& observer) {
    // Removing first keeps an observer from being called twice per update; adding it again moves
    // it to the end.
    removeObserver(observer.get());
    observers_.push_back(observer);
}

void F2MessageFolderList::removeObserver(const F2VirtualListObserver* observer) {
    std::erase_if(observers_, [observer](const auto& weak) {
        const auto o = weak.lock();
        // Expired observers are swept out along with the one asked for.
        return !o || o.get() == observer;
    });
}

// The custom order.

F2MessageFolderList::Decoded F2MessageFolderList::decode(const std::optional<std::string>& text, bool logErrors) const {
    Decoded out;
    if (!text) {
        // No stored text is a valid state, an empty set of orders. It differs from text that
        // cannot be parsed, where `readable` stays false and the callers keep what they have.
        out.readable = true;
        return out;
    }
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const bool parsed = reader->parse(text->data(), text->data() + text->size(), &root, &errors);
    if (!parsed || !root.isObject()) {
        if (logErrors) {
            // The decoder's own account of what is wrong, on one line.
            std::string reason = parsed ? "not a JSON object" : errors;
            for (char& c : reason) {
                if (c == '\n' || c == '\r' || c == '\t') c = ' ';
            }
            // The parser's messages start with an asterisk and end in a line break, by now a
            // space; both are trimmed off. If nothing else remains, a fixed text is logged
            // instead.
            const auto first = reason.find_first_not_of(" *");
            const auto last = reason.find_last_not_of(' ');
            reason = first == std::string::npos ? "unreadable JSON" : reason.substr(first, last - first + 1);
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Error decoding folder arrangement, %s", reason.c_str());
        }
        return out;
    }
    out.readable = true;
    for (const auto& name : root.getMemberNames()) out.all[name] = root[name];
    return out;
}

std::optional<std::vector<std::string>> F2MessageFolderList::orderOf(const Json::Value& member, bool log) const {
    // Outside input: anything but an array of texts is no order; duplicates count once.
    if (!member.isArray()) {
        if (log) KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s folder arrangement of owner %d is no list, ignored", description().c_str(), filter_.owner);
        return std::nullopt;
    }
    std::vector<std::string> order;
    std::set<std::string> seen;
    for (const auto& id : member) {
        if (!id.isString()) {
            if (log) KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s folder arrangement of owner %d holds a non-text id, ignored", description().c_str(), filter_.owner);
            return std::nullopt;
        }
        // The set only detects repeats, while the vector keeps the order of first appearance: a,
        // b, a becomes a, b.
        if (seen.insert(id.asString()).second) order.push_back(id.asString());
    }
    return order;
}

// Adopts the stored order. Unreadable text leaves both the owner's order and the decoded members
// untouched, and missing text returns the tags to their default order. The pending flag is cleared
// in every case.
void F2MessageFolderList::processTagArrangement() {
    const auto text = orderStore_ ? orderStore_->value() : std::nullopt;
    if (text) {
        auto decoded = decode(text, true);
        if (decoded.readable) {
            const auto it = decoded.all.find(filterOwnerKey());
            // Read before the next line moves the decoded members away, since `it` points into
            // them. An owner without a member, or with a malformed one, has no custom order.
            customTagArrangement_ = it == decoded.all.end() ? std::nullopt : orderOf(it->second, true);
            allCustomTagArrangements_ = std::move(decoded.all);
        }
    } else {
        if (allCustomTagArrangements_) allCustomTagArrangements_->clear();
        customTagArrangement_.reset();
    }
    setHasPendingTagArrangement(false);
}

// Only flags a difference; the order in use stays until processTagArrangement runs. All members
// are compared, so a change to another owner's order raises the flag too. Decoding errors are not
// logged here, which leaves that to the later processing.
void F2MessageFolderList::checkCustomTagArrangementHasChanged() {
    const auto text = orderStore_ ? orderStore_->value() : std::nullopt;
    const auto decoded = decode(text, false);
    if (!decoded.readable) return;
    if (!allCustomTagArrangements_ || decoded.all != *allCustomTagArrangements_) setHasPendingTagArrangement(true);
}

void F2MessageFolderList::moveFolderId(const std::string& id, std::size_t index) {
    // The first move starts from the default order, so the other tags keep their places.
    if (!customTagArrangement_) {
        std::vector<std::string> order;
        for (const auto& f : tags_) order.push_back(f->folderId());
        customTagArrangement_ = std::move(order);
    }
    auto& order = *customTagArrangement_;
    const auto it = std::find(order.begin(), order.end(), id);
    if (it == order.end()) return;
    // Taken out before the insertion, so `index` is the folder's final position: moving a to 2 in
    // a, b, c, d leaves b, c, d and then gives b, c, a, d.
    order.erase(it);
    // Past the end: the folder goes last.
    order.insert(order.begin() + static_cast<long>(std::min(index, order.size())), id);
    exportTagArrangement();
}

// Reconciles the custom order, which must be set, with the existing tags. For the order c, x, a
// and the tags a, b, c, d, x is dropped and b and d are appended, giving c, a, b, d. Sets are
// compared, so a mere difference in sequence changes and exports nothing.
void F2MessageFolderList::updateTagArrangement() {
    auto& order = *customTagArrangement_;
    std::set<std::string> inOrder(order.begin(), order.end());
    std::set<std::string> keys;
    for (const auto& [id, i] : indexesKeyedByTagId_) keys.insert(id);
    if (inOrder == keys) return;
    std::erase_if(order, [&](const std::string& id) { return !keys.count(id); });
    // New folders go last, by folder id.
    for (const auto& id : keys) {
        if (!inOrder.count(id)) order.push_back(id);
    }
    exportTagArrangement();
}

void F2MessageFolderList::exportTagArrangement() {
    if (!orderStore_) return;
    const auto current = orderStore_->value();
    if (!customTagArrangement_ && !current) return;
    auto remove = [this] {
        orderStore_->remove();
        allCustomTagArrangements_.reset();
    };
    if (!allCustomTagArrangements_) {
        remove();
        return;
    }
    // Only this owner's member is replaced or erased; the others are written back as they were
    // decoded.
    if (customTagArrangement_) {
        Json::Value list(Json::arrayValue);
        for (const auto& id : *customTagArrangement_) list.append(id);
        (*allCustomTagArrangements_)[filterOwnerKey()] = std::move(list);
    } else {
        allCustomTagArrangements_->erase(filterOwnerKey());
    }
    // No empty object is stored: when the last member is gone, the preference itself is removed.
    if (allCustomTagArrangements_->empty()) {
        remove();
        return;
    }
    Json::Value root(Json::objectValue);
    for (const auto& [key, member] : *allCustomTagArrangements_) root[key] = member;
    const std::string encoded = F2MessageListsCompactJSON(root);
    // Unchanged text is not written again, which spares the store a needless update. The members
    // held here were updated before the write, so hearing of it finds no difference.
    if (!current || encoded != *current) orderStore_->write(encoded);
}

void F2MessageFolderList::clearCustomTagArrangement() {
    if (customTagArrangement_) customTagArrangement_->clear();
    if (allCustomTagArrangements_) allCustomTagArrangements_->clear();
    exportTagArrangement();
}

// Precedence comes from the list, not from the header: mailboxes are tried first, then categories,
// then tags in default order. A header tagged x and y yields y if y stands earlier in the list.
// Null means no tags, or none that the list knows.
F2MessageFolder::Ptr F2MessageHeaderFirstTagInList(const F2MessageHeader& header, const F2MessageFolderList& list) {
    const auto& tags = header.tags();
    if (tags.empty()) return nullptr;
    for (const auto& f : list.allFolders()) {
        if (std::find(tags.begin(), tags.end(), f->folderId()) != tags.end()) return f;
    }
    return nullptr;
}
