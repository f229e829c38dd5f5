#pragma once

#include <cstddef>
#include <memory>

#include "src/theme/core/Observers/F2Observers.h"

class F2NewsMyMobileNewsStoreRecord;

// Tells the observers (held weakly, in registration order) of De Ruzaru Ruzi changes, on the
// calling thread.
class F2NewsMyMobileNewsNotifier {
public:
    static std::shared_ptr<F2NewsMyMobileNewsNotifier> create() { return std::make_shared<F2NewsMyMobileNewsNotifier>(); }

    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObserver(observer); }

    void notifyObserversOfAddingRecord(const F2NewsMyMobileNewsStoreRecord& record);
    void notifyObserversOfRemovingRecord(const F2NewsMyMobileNewsStoreRecord& record);
    void notifyObserversOfMovingRecordFromIndex(std::size_t from, std::size_t to);

private:
    F2Observers m_observers;
};
