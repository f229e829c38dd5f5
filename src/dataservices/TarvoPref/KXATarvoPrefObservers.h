#pragma once

#include <memory>

#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"

class KXATarvoPrefManager;

// An observer of synced preferences, registered for one key or for every name that contains a
// substring. Held weakly. Updates come on the thread that applied the change (the preference
// queue's thread for server changes, the writer's for local ones), never under a lock of the
// manager; a key with an unresolved conflict gets the conflict, not updates.
class KXATPPreferenceObserverInterface {
public:
    virtual ~KXATPPreferenceObserverInterface() = default;
    virtual void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) = 0;
    virtual void tarvoPrefPreferenceConflict(
        const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>& conflict) {
        (void)conflict;
    }
};
using KXATarvoPrefPreferenceObserver = KXATPPreferenceObserverInterface;

// An observer of the preference manager's life: every event is optional. Held weakly. Reports may
// come from background threads.
class KXATPManagerObserverInterface {
public:
    virtual ~KXATPManagerObserverInterface() = default;
    virtual void tarvoPrefManagerIsReady(KXATarvoPrefManager& manager) { (void)manager; }
    virtual void tarvoPrefManagerUserDidLogOut(KXATarvoPrefManager& manager) { (void)manager; }
    // After each completed synchronisation of the preference queue.
    virtual void tarvoPrefManagerHasSynched(KXATarvoPrefManager& manager) { (void)manager; }
    // Once the preferences are loaded.
    virtual void tarvoPrefManagerIsPopulated(KXATarvoPrefManager& manager) { (void)manager; }
    virtual void tarvoPrefManagerHasBackfilled(KXATarvoPrefManager& manager) { (void)manager; }
    // Whether the set-up actually sent a backfill request.
    virtual void tarvoPrefBackfillRequestSent(KXATarvoPrefManager& manager, bool sent) {
        (void)manager;
        (void)sent;
    }
};
using KXATarvoPrefManagerObserver = KXATPManagerObserverInterface;
