#pragma once

#include <memory>
#include <string>

#include "src/theme/core/Observers/F2KeyedObservers.h"

namespace platform {
class Object;
}

// Tells the objects registered for a suid (F2NewsStoryStateNotifierObserver) when that story's
// read, bookmarked or downloaded flag changes: synchronously, on the calling thread, in
// registration order; observers of other suids hear nothing. Observers are held weakly, each once
// per suid. Any thread may call.
class F2NewsStoryStateNotifier {
public:
    static std::shared_ptr<F2NewsStoryStateNotifier> create() { return std::make_shared<F2NewsStoryStateNotifier>(); }

    void addObserver(const std::shared_ptr<platform::Object>& observer, const std::string& suid);
    void removeObserver(const platform::Object* observer, const std::string& suid);
    void removeObserver(const platform::Object* observer);

    void notifyObserversOfReadStatusChange(const std::string& suid, bool read);
    void notifyObserversOfBookmarkedStatusChange(const std::string& suid, bool bookmarked);
    void notifyObserversOfDownloadedStatusChange(const std::string& suid, bool downloaded);

    const F2KeyedObservers& observers() const { return observers_; }

private:
    F2KeyedObservers observers_;
};
