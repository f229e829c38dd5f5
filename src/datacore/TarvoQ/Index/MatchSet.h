#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Tarvo::Q::Index {

// The item ids a search matched, kept sorted (ascending byte order) and without repeats, so that
// sets of several searches can be intersected. Not thread-safe: one owner at a time.
class MatchSet {
public:
    struct Passkey;
    // `ids` in any order, repeats allowed.
    static std::shared_ptr<MatchSet> create(std::vector<std::string> ids = {});
    MatchSet(const Passkey&, std::vector<std::string> ids);

    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    bool contains(const std::string& id) const;
    // Keeps only the ids that `other` holds too. A null `other` empties the set.
    void intersectWith(const std::shared_ptr<const MatchSet>& other);
    void intersectWith(const MatchSet& other);
    // Adds the ids of `other`.
    void unionWith(const MatchSet& other);
    const std::vector<std::string>& ids() const { return ids_; }

private:
    std::vector<std::string> ids_;  // sorted, unique
};

struct MatchSet::Passkey {
private:
    Passkey() = default;
    friend class MatchSet;
};

}  // namespace Tarvo::Q::Index
