/*
 * Holds matched ids as a vector that is sorted and free of repeats from construction on. The
 * binary search and the linear merges rely on that order, and the merges keep it in their results.
 */
#include "src/datacore/TarvoQ/Index/MatchSet.h"

#include <algorithm>
#include <iterator>

namespace Tarvo::Q::Index {

std::shared_ptr<MatchSet> MatchSet::create(std::vector<std::string> ids) {
    return std::make_shared<MatchSet>(Passkey(), std::move(ids));
}

MatchSet::MatchSet(const Passkey&, std::vector<std::string> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool MatchSet::contains(const std::string& id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

void MatchSet::intersectWith(const std::shared_ptr<const MatchSet>& other) {
    if (!other) {
        ids_.clear();
        return;
    }
    intersectWith(*other);
}

void MatchSet::intersectWith(const MatchSet& other) {
    // Without this return, strings moved out of `ids_` would also vanish from the range being
    // compared.
    if (&other == this) return;
    std::vector<std::string> kept;
    kept.reserve(std::min(ids_.size(), other.ids_.size()));
    // set_intersection takes its output from the first range, so our strings are moved and those
    // of `other` stay intact.
    std::set_intersection(std::make_move_iterator(ids_.begin()), std::make_move_iterator(ids_.end()),
                          other.ids_.begin(), other.ids_.end(), std::back_inserter(kept));
    ids_ = std::move(kept);
}

void MatchSet::unionWith(const MatchSet& other) {
    if (&other == this || other.ids_.empty()) return;
    std::vector<std::string> merged;
    merged.reserve(ids_.size() + other.ids_.size());
    std::set_union(std::make_move_iterator(ids_.begin()), std::make_move_iterator(ids_.end()), other.ids_.begin(),
                   other.ids_.end(), std::back_inserter(merged));
    ids_ = std::move(merged);
}

}  // namespace Tarvo::Q::Index
