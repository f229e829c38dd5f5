#pragma once

#include <memory>

class F2KeyValueStoreContext;

namespace TarvoPref {
class TarvoPrefPreferenceConflict;
}

// A conflict on the synced preference that mirrors a context: this device's copy of the context,
// the latest copy on the server, and the preference conflict itself (whose `updated` and
// `updatedBy` say when and by which device the latest copy was written). Immutable.
class F2KeyValueStoreContextConflict {
public:
    static std::shared_ptr<const F2KeyValueStoreContextConflict> create(
        std::shared_ptr<const F2KeyValueStoreContext> currentContext,
        std::shared_ptr<const F2KeyValueStoreContext> latestContext,
        std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> conflict);
    F2KeyValueStoreContextConflict(std::shared_ptr<const F2KeyValueStoreContext> currentContext,
                                   std::shared_ptr<const F2KeyValueStoreContext> latestContext,
                                   std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> conflict);

    // This device's copy.
    const std::shared_ptr<const F2KeyValueStoreContext>& currentContext() const { return currentContext_; }
    // The latest copy on the server.
    const std::shared_ptr<const F2KeyValueStoreContext>& latestContext() const { return latestContext_; }
    const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>& conflict() const { return conflict_; }

private:
    std::shared_ptr<const F2KeyValueStoreContext> currentContext_;
    std::shared_ptr<const F2KeyValueStoreContext> latestContext_;
    std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> conflict_;
};
