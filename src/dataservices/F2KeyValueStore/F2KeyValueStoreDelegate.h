#pragma once

#include <memory>
#include <string>

class F2KeyValueStore;
class F2KeyValueStoreContext;
class F2KeyValueStoreContextConflict;

// An observer of one or more contexts of the key-value store, held weakly by the store.
class F2KeyValueStoreDelegate {
public:
    virtual ~F2KeyValueStoreDelegate() = default;

    // Another device's version of the context arrived through the synced preferences and is now
    // the stored content. On the main thread; never for this device's own writes.
    virtual void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) = 0;

    // The preference service refused this device's copy of the context because another device
    // wrote it first. Answer true to take the conflict over (the store then does nothing more);
    // when no observer does, the store writes this device's copy again, forced. On the
    // preferences' thread.
    virtual bool keyValueConflict(F2KeyValueStore& store,
                                  const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) {
        (void)store;
        (void)conflict;
        return false;
    }

    // A value of the context was set on this device. On the writer's thread.
    virtual void keyValueChangedLocally(F2KeyValueStore& store, const std::string& contextName) {
        (void)store;
        (void)contextName;
    }
};
