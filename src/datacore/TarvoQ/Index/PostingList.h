#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace Tarvo::Q::Index {

// A posting list: the ids of the items that hold one word, in byte order. In its blob the ids are
// front-coded (each id as the length of the prefix it shares with the one before, then the length
// of the rest and the rest's bytes, numbers in LEB128), since neighbouring ids of one queue mostly
// share all but their last characters.
//
// Decoded, the ids lie one after the other in one buffer, so decoding allocates per list, not per
// id. Not thread-safe: one owner at a time.
class PostingList {
public:
    // `ids` in byte order, no repeats (not checked: the blob keeps whatever order it is given).
    static platform::Data encode(const std::vector<std::string_view>& ids);

    // Appends the ids of `blob` (several blobs may be decoded into one list, one after another).
    // A blob that does not read (only a damaged file has one) is read as far as it is whole, and
    // the call returns false.
    bool decode(const platform::Data& blob);
    // The first and the last id of `blob`, read without keeping the others; false for an empty
    // blob or one that does not read whole.
    static bool bounds(const platform::Data& blob, std::string& first, std::string& last);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t i) const { return {bytes_.data() + spans_[i].first, spans_[i].second}; }
    void clear();
    // Views into this list: valid until it changes.
    std::vector<std::string_view> views() const;
    // The ids of this list (in byte order) without those of `gone` (in byte order).
    std::vector<std::string_view> without(const std::vector<const std::string*>& gone) const;

private:
    std::string bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // offset in bytes_, size
};

}  // namespace Tarvo::Q::Index
