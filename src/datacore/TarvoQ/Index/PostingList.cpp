/*
 * Codes sorted ids as shared-prefix lengths and remaining bytes, and rebuilds them into one
 * growing buffer with a span for each id. Decoding an id needs the one before it, so blobs are
 * read from the front. The bounds of a blob are found the same way, but with only the latest id
 * held, while the filter works on decoded lists.
 */
#include "src/datacore/TarvoQ/Index/PostingList.h"

#include <algorithm>
#include <cstdint>

#include "src/datacore/TarvoQ/Index/Leb128.h"

namespace Tarvo::Q::Index {

// For "item10", "item12" the entries are 0, 6, "item10" and 5, 1, "2". The first id is compared
// with an empty view, so each non-empty blob starts with a shared length of 0, which lets
// SegmentMerger join blobs end to end.
platform::Data PostingList::encode(const std::vector<std::string_view>& ids) {
    platform::Data out;
    std::size_t bytes = 0;
    for (const auto id : ids) bytes += id.size() / 2 + 3;
    out.reserve(bytes);
    std::string_view previous;
    for (const auto id : ids) {
        std::size_t shared = 0;
        const std::size_t most = std::min(previous.size(), id.size());
        while (shared < most && previous[shared] == id[shared]) ++shared;
        Leb128::putNumber(out, shared);
        Leb128::putNumber(out, id.size() - shared);
        out.insert(out.end(), id.begin() + static_cast<std::ptrdiff_t>(shared), id.end());
        previous = id;
    }
    return out;
}

bool PostingList::decode(const platform::Data& blob) {
    // These start at 0 for each call, so a blob's first id cannot borrow from a list decoded
    // earlier, though both share `bytes_`.
    std::size_t previousAt = 0, previousSize = 0;
    for (std::size_t at = 0; at < blob.size();) {
        std::uint64_t shared = 0, rest = 0;
        if (!Leb128::getNumber(blob, at, shared) || !Leb128::getNumber(blob, at, rest) || shared > previousSize ||
            rest > blob.size() - at)
            return false;
        const std::size_t start = bytes_.size();
        // The shared prefix is copied from the buffer itself: room first, so it stays put.
        const std::size_t needed = start + static_cast<std::size_t>(shared + rest);
        // At least doubling the capacity keeps the number of reallocations low over a long list.
        if (needed > bytes_.capacity()) bytes_.reserve(std::max(needed, 2 * bytes_.capacity()));
        bytes_.append(bytes_, previousAt, static_cast<std::size_t>(shared));
        bytes_.append(reinterpret_cast<const char*>(blob.data() + at), static_cast<std::size_t>(rest));
        at += static_cast<std::size_t>(rest);
        previousAt = start;
        previousSize = bytes_.size() - start;
        // Spans hold offsets, not pointers, because a later reserve may move the buffer.
        spans_.emplace_back(previousAt, previousSize);
    }
    return true;
}

bool PostingList::bounds(const platform::Data& blob, std::string& first, std::string& last) {
    last.clear();
    bool any = false;
    for (std::size_t at = 0; at < blob.size();) {
        std::uint64_t shared = 0, rest = 0;
        if (!Leb128::getNumber(blob, at, shared) || !Leb128::getNumber(blob, at, rest) || shared > last.size() ||
            rest > blob.size() - at)
            return false;
        // `last` still holds the previous id here; cutting it to the shared length and appending
        // the rest turns it into the current one. When a later entry fails to read, `first` and
        // `last` keep what was read so far, so use them only after a true result.
        last.resize(static_cast<std::size_t>(shared));
        last.append(reinterpret_cast<const char*>(blob.data() + at), static_cast<std::size_t>(rest));
        at += static_cast<std::size_t>(rest);
        if (!any) first = last;
        any = true;
    }
    return any;
}

void PostingList::clear() {
    bytes_.clear();
    spans_.clear();
}

std::vector<std::string_view> PostingList::views() const {
    std::vector<std::string_view> out;
    out.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) out.push_back((*this)[i]);
    return out;
}

std::vector<std::string_view> PostingList::without(const std::vector<const std::string*>& gone) const {
    std::vector<std::string_view> kept;
    kept.reserve(size());
    // `g` only moves forward, so one pass over both lists is enough, provided both are in byte
    // order. With a, c, d in the list and b, c gone, b is passed over, c is dropped, and a, d
    // remain. The views returned point into this list's buffer.
    std::size_t g = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const std::string_view id = (*this)[i];
        while (g < gone.size() && std::string_view(*gone[g]) < id) ++g;
        if (g < gone.size() && std::string_view(*gone[g]) == id) continue;
        kept.push_back(id);
    }
    return kept;
}

}  // namespace Tarvo::Q::Index
