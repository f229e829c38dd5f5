#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/value.h>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/lists/F2VirtualListUpdates.h"

class F2MessageNotifications;
class F2MessageTagsTarvoQ;
class KXATarvoPrefManager;
namespace platform {
class Notification;
}

// Which folders a folder list holds.
struct F2MessageFolderFilter {
    std::int32_t owner = 0;
    bool includeInbox = false;
    bool includeHidden = false;
    bool includeCategories = false;
    static std::shared_ptr<F2MessageFolderFilter> filter() { return std::make_shared<F2MessageFolderFilter>(); }
    bool operator==(const F2MessageFolderFilter&) const = default;
    std::size_t hash() const;
    bool evaluateFolder(const F2MessageFolder& folder) const;
};

// Where the user's own folder order is kept: the synced device preference "pref.msg.folderOrder"
// (one JSON object, owner key → folder ids), behind this small seam so tests need no service.
class F2MessageFolderOrderStore {
public:
    virtual ~F2MessageFolderOrderStore() = default;
    virtual std::optional<std::string> value() const = 0;
    virtual void write(const std::string& value) = 0;  // forced update
    virtual void remove() = 0;
    // `changed` may run on any thread, until the handle is released.
    [[nodiscard]] virtual std::shared_ptr<void> observe(std::function<void()> changed) = 0;
    // The preference over the synced preferences; none without a manager.
    static std::shared_ptr<F2MessageFolderOrderStore> preferenceStore(std::weak_ptr<KXATarvoPrefManager> manager);
    static constexpr const char* kPreferenceName = "pref.msg.folderOrder";
};

class F2MessageFolderList;
// Told of every processed batch: [categories, folders], none for a section without changes.
class F2VirtualListObserver {
public:
    virtual ~F2VirtualListObserver() = default;
    virtual void listDidUpdate(F2MessageFolderList& list, const std::vector<std::optional<F2VirtualListUpdates>>& updates) = 0;
};

// One owner's mailboxes, folders and categories, kept current from folder notifications that are
// collected per folder id and applied in one `processUpdates`, and the user's own folder order.
// Main thread. Observable keys: "hasPendingUpdates", "hasPendingTagArrangement".
class F2MessageFolderList : public platform::KeyValueObserving, public std::enable_shared_from_this<F2MessageFolderList> {
public:
    static constexpr std::size_t kNotFound = 2147483647;
    using Result = std::vector<std::optional<F2VirtualListUpdates>>;  // [categories, folders]

    F2MessageFolderList(F2MessageFolderFilter filter, std::weak_ptr<F2MessageTagsTarvoQ> tagsTarvoQ, std::vector<F2MessageFolder::Ptr> mailboxes,
                        std::shared_ptr<F2MessageNotifications> notifications, std::shared_ptr<F2MessageFolderOrderStore> orderStore);
    ~F2MessageFolderList() override;
    // Observes folder updates and lists the folders queue once.
    void start();

    std::size_t mailboxCount() const { return mailboxes_.size(); }
    std::size_t tagCount() const { return tags_.size(); }
    std::size_t categoryCount() const { return categories_.size(); }
    F2MessageFolder::Ptr mailboxAtIndex(std::size_t i) const { return i < mailboxes_.size() ? mailboxes_[i] : nullptr; }
    F2MessageFolder::Ptr categoryAtIndex(std::size_t i) const { return i < categories_.size() ? categories_[i] : nullptr; }
    F2MessageFolder::Ptr tagAtIndex(std::size_t i) const;
    std::size_t indexForMailboxId(const std::string& id) const;
    std::size_t indexForCategoryId(const std::string& id) const;
    std::size_t indexForTagId(const std::string& id) const { return indexForTagId(id, customTagArrangement_.has_value()); }
    std::size_t indexForTagId(const std::string& id, bool useCustomOrder) const;
    F2MessageFolder::Ptr folderWithId(const std::string& id) const;
    std::vector<F2MessageFolder::Ptr> allFolders() const;
    const std::vector<F2MessageFolder::Ptr>& allMailboxes() const { return mailboxes_; }
    const std::vector<F2MessageFolder::Ptr>& allTags() const { return tags_; }
    const std::vector<F2MessageFolder::Ptr>& allCategories() const { return categories_; }
    const F2MessageFolderFilter& filter() const { return filter_; }
    const std::shared_ptr<F2MessageNotifications>& notifications() const { return notifications_; }
    std::shared_ptr<F2MessageTagsTarvoQ> tagsTarvoQ() const { return tagsTarvoQ_.lock(); }
    // The preference manager's place: the order store holds it weakly.
    const std::shared_ptr<F2MessageFolderOrderStore>& orderStore() const { return orderStore_; }
    std::string filterOwnerKey() const { return std::to_string(filter_.owner); }
    bool hasPendingUpdates() const { return hasPendingUpdates_; }
    bool hasPendingTagArrangement() const { return hasPendingTagArrangement_; }
    bool userHasCustomFolderOrder() const;
    const std::optional<std::vector<std::string>>& customTagArrangement() const { return customTagArrangement_; }
    std::string description() const;
    // The base description, then every tag and category.
    std::string debugDescription() const;

    Result processUpdates();
    void processTagArrangement();
    void moveFolderId(const std::string& id, std::size_t index);
    void clearCustomTagArrangement();
    void addObserver(const std::shared_ptr<F2VirtualListObserver>& observer);
    void removeObserver(const F2VirtualListObserver* observer);

    void folderDidUpdate(const platform::Notification& notification);
    void checkCustomTagArrangementHasChanged();

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    using Pending = std::map<std::string, F2MessageFolder::Ptr>;  // null: gone
    using Arrangements = std::map<std::string, Json::Value>;      // owner key → member as stored
    void setPendingUpdatesValue(F2MessageFolder::Ptr value, const std::string& folderId, bool isCategory);
    void setHasPendingUpdates(bool value);
    void setHasPendingTagArrangement(bool value);
    std::optional<F2VirtualListUpdates> processUpdatesWithPendingList(Pending& pending, bool& flag, int type);
    void setTags(std::vector<F2MessageFolder::Ptr> tags);
    void setCategories(std::vector<F2MessageFolder::Ptr> categories);
    void updateTagArrangement();
    void exportTagArrangement();
    // The stored orders: none for no value; std::nullopt inside for a value that is no JSON object.
    struct Decoded {
        bool readable = false;
        Arrangements all;
    };
    Decoded decode(const std::optional<std::string>& text, bool logErrors) const;
    std::optional<std::vector<std::string>> orderOf(const Json::Value& member, bool log) const;

    platform::KeyValueObservable observable_;
    const F2MessageFolderFilter filter_;
    const std::weak_ptr<F2MessageTagsTarvoQ> tagsTarvoQ_;
    const std::vector<F2MessageFolder::Ptr> mailboxes_;
    std::unordered_map<std::string, std::size_t> indexesKeyedByMailboxId_;
    std::vector<F2MessageFolder::Ptr> tags_;
    std::unordered_map<std::string, std::size_t> indexesKeyedByTagId_;
    std::vector<F2MessageFolder::Ptr> categories_;
    std::unordered_map<std::string, std::size_t> indexesKeyedByCategoryId_;
    Pending pendingUpdatesTags_;
    Pending pendingUpdatesCategories_;
    bool hasPendingUpdatesTags_ = false;
    bool hasPendingUpdatesCategories_ = false;
    bool hasPendingUpdates_ = false;
    bool hasPendingTagArrangement_ = false;
    const std::shared_ptr<F2MessageNotifications> notifications_;
    const std::shared_ptr<F2MessageFolderOrderStore> orderStore_;
    std::shared_ptr<void> orderObservation_;
    std::vector<std::weak_ptr<F2VirtualListObserver>> observers_;
    std::optional<Arrangements> allCustomTagArrangements_ = Arrangements{};
    std::optional<std::vector<std::string>> customTagArrangement_;
    std::shared_ptr<int> ear_ = std::make_shared<int>(0);
};

// The first folder of the list (mailboxes, categories, folders) among the header's tags.
F2MessageFolder::Ptr F2MessageHeaderFirstTagInList(const F2MessageHeader& header, const F2MessageFolderList& list);
