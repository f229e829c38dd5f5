/*
 * Bundles both copies of a context with the preference conflict behind them, so that an observer
 * receives them as one object. It shares ownership of all three, which therefore live at least as
 * long as the bundle.
 */
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContextConflict.h"

#include <utility>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"

std::shared_ptr<const F2KeyValueStoreContextConflict> F2KeyValueStoreContextConflict::create(
    std::shared_ptr<const F2KeyValueStoreContext> currentContext,
    std::shared_ptr<const F2KeyValueStoreContext> latestContext,
    std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> conflict) {
    return std::make_shared<const F2KeyValueStoreContextConflict>(std::move(currentContext), std::move(latestContext),
                                                                  std::move(conflict));
}

// The first two parameters have the same type, so swapping them would still compile and would
// present the server's copy as this device's.
F2KeyValueStoreContextConflict::F2KeyValueStoreContextConflict(
    std::shared_ptr<const F2KeyValueStoreContext> currentContext,
    std::shared_ptr<const F2KeyValueStoreContext> latestContext,
    std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict> conflict)
    : currentContext_(std::move(currentContext)), latestContext_(std::move(latestContext)),
      conflict_(std::move(conflict)) {}
