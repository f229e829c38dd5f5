#pragma once

#include <string>
#include <vector>

// How the older news store reconciles two writers of one object: the store's values win, property
// by property (merge type 1). The store is SQLite with every change written when made and every
// read taken from the file, so a connection never holds a stale copy to merge: the rule holds by
// construction, and `resolveConflicts` is where a conflict that reaches us anyway (a write that
// found a newer stored value) is logged and settled for the store.
class F2NewsManagedObjectMergePolicy {
public:
    static constexpr int kStoreTrumpMergeType = 1;

    int mergeType() const { return kStoreTrumpMergeType; }
    // Logs "F2NewsManagedObject conflicts: ..." (category NEWS, error) and keeps the stored values:
    // always settled.
    bool resolveConflicts(const std::vector<std::string>& conflicts) const;
};
