/*
 * Caches the value of one preference and passes on only real changes to it. The factory constructs
 * the watcher, which reads the starting value, and then registers it with the manager; later
 * updates are filtered by key and by value before the delegate is called.
 */
#include "src/mail/MSG/UIBackend/KXAPreferenceSettingWatcher.h"

#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"

std::shared_ptr<KXAPreferenceSettingWatcher> KXAPreferenceSettingWatcher::initWithPrefManager(
    std::shared_ptr<KXATarvoPrefManager> manager, const std::string& key) {
    auto watcher = std::make_shared<KXAPreferenceSettingWatcher>(std::move(manager), key);
    // Registration needs a shared_ptr to the watcher, which does not exist yet inside the
    // constructor. With a null manager the watcher is still returned, but it holds no value.
    if (watcher->prefManager_) watcher->prefManager_->addPreferenceObserver(watcher, watcher->prefKey_);
    return watcher;
}

KXAPreferenceSettingWatcher::KXAPreferenceSettingWatcher(std::shared_ptr<KXATarvoPrefManager> manager,
                                                         const std::string& key)
    : prefManager_(std::move(manager)), prefKey_(KXATarvoPrefPreferenceKeyPair::keyWithKey(key, false)) {
    // Tests the member, because the parameter was moved from above.
    if (prefManager_) curValue_ = prefManager_->valueForPrefKey(prefKey_);
}

KXAPreferenceSettingWatcher::~KXAPreferenceSettingWatcher() {
    // The manager holds its observers weakly; this one has expired by now, and a removal without
    // an observer prunes the key's expired entries.
    if (prefManager_) prefManager_->removePreferenceObserver(nullptr, prefKey_);
}

void KXAPreferenceSettingWatcher::setDelegate(std::weak_ptr<KXAPreferenceSettingWatcherDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::optional<std::string> KXAPreferenceSettingWatcher::curValue() const {
    std::lock_guard lock(mutex_);
    return curValue_;
}

void KXAPreferenceSettingWatcher::tarvoPrefPreferenceUpdated(
    const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) {
    if (!preference || !preference->prefKey().isEqualToKeyPair(prefKey_)) return;
    // Declared outside the locked block so that this strong reference keeps the delegate alive
    // through the call below.
    std::shared_ptr<KXAPreferenceSettingWatcherDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        // After "NO", a second "NO" stops here, while "YES" is stored and announced.
        if (preference->prefValue() == curValue_) return;
        curValue_ = preference->prefValue();
        delegate = delegate_.lock();
    }
    // Outside the lock: the delegate may read the value again.
    if (delegate) delegate->handlePreferenceValueChanged();
}
