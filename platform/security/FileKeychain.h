#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/foundation/Value.h"
#include "platform/security/Keychain.h"
#include "platform/security/KeychainItemSet.h"

namespace platform::security {

// A keychain persisted under the device home. All items live in one file, encrypted as a whole
// (AES-256-GCM) under a random 32-byte key kept in a separate file, so the item file shows
// neither secrets nor service and account names. Both files are mode 0600; folders it creates are
// 0700. The item file is read once at open and rewritten (atomically) on every change. One
// instance per item file.
class FileKeychain : public Keychain {
public:
    // What `open` found.
    enum class OpenState {
        Loaded,      // the items were read
        New,         // there was no item file yet
        KeyMissing,  // an item file without its key (or with a damaged key): unreadable, started empty
        Unreadable,  // the item file is damaged or was written under another key: started empty
    };

    // Creates the key on first use. Throws std::system_error when the key can be neither read
    // nor created. In the states that start empty, the first change replaces the old file.
    static std::shared_ptr<FileKeychain> open(const std::filesystem::path& itemsPath,
                                              const std::filesystem::path& keyPath);
    ~FileKeychain() override;

    OpenState openState() const { return openState_; }
    const std::filesystem::path& itemsPath() const { return itemsPath_; }

    // Failure when the item file cannot be written; the keychain is then left unchanged.
    KeychainStatus add(const KeychainItem& item) override;
    KeychainStatus update(const KeychainQuery& query, const KeychainUpdate& changes) override;
    std::vector<KeychainItem> search(const KeychainQuery& query) const override;
    KeychainStatus removeMatching(const KeychainQuery& query) override;
    KeychainStatus removeAllItems() override;
    // The changes of a set are written once, when the outermost set ends.
    void beginChanges() override;
    KeychainStatus endChanges() override;

    FileKeychain(std::filesystem::path itemsPath, Data key);  // use open()

private:
    // Writes `next` to the item file and, once it is there, makes it the current content; within
    // a set of changes it only becomes the current content, written when the set ends.
    KeychainStatus commitLocked(KeychainItemSet next);
    bool writeLocked(const KeychainItemSet& items);

    const std::filesystem::path itemsPath_;
    Data key_;
    OpenState openState_ = OpenState::New;
    // Guards items_, the item file and the set of changes; held by a thread for the whole of its
    // set of changes.
    mutable std::recursive_mutex itemsMutex_;
    KeychainItemSet items_;
    int changeDepth_ = 0;
    bool changedInSet_ = false;
    KeychainItemSet itemsBeforeSet_;
};

}  // namespace platform::security
