/*
 * Codes an item's words as compact blobs, in one class as distances between ascending word numbers
 * and in the other as definition ids with the words' text. Both decoders stop at the first entry
 * that does not read, keep what came before it and report the stop through `whole`.
 */
#include "src/datacore/TarvoQ/Index/ItemWords.h"

#include <limits>

#include "src/datacore/TarvoQ/Index/Leb128.h"

namespace Tarvo::Q::Index {

namespace {

constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

}  // namespace

// The ids 5, 7, 200 are stored as 5, 2, 193, in four bytes, as 193 needs two. An id lower than the
// one before would wrap to a huge distance, which `decode` refuses.
platform::Data ItemWordIds::encode(const std::vector<std::int64_t>& ids) {
    platform::Data out;
    out.reserve(ids.size() * 2);
    std::uint64_t before = 0;
    for (const auto id : ids) {
        const auto number = static_cast<std::uint64_t>(id);
        Leb128::putNumber(out, number - before);
        before = number;
    }
    return out;
}

std::vector<std::int64_t> ItemWordIds::decode(const platform::Data& blob, bool* whole) {
    std::vector<std::int64_t> ids;
    std::uint64_t number = 0, distance = 0;
    bool read = true;
    // `number` never exceeds kLargest, so the subtraction in the check cannot wrap. A distance of
    // 0 is valid only for the first id; later it would mean a repeat.
    for (std::size_t at = 0; at < blob.size();) {
        // A distance that wraps past the largest id is no list of ours: read that far.
        if (!Leb128::getNumber(blob, at, distance) || distance > kLargest - number || (!ids.empty() && distance == 0)) {
            read = false;
            break;
        }
        number += distance;
        ids.push_back(static_cast<std::int64_t>(number));
    }
    if (whole) *whole = read;
    return ids;
}

platform::Data ItemWords::encode(const std::vector<Word>& words) {
    platform::Data out;
    for (const auto& [definitionId, word] : words) {
        Leb128::putNumber(out, static_cast<std::uint64_t>(definitionId));
        Leb128::putBytes(out, word);
    }
    return out;
}

std::vector<Word> ItemWords::decode(const platform::Data& blob, bool* whole) {
    std::vector<Word> words;
    std::uint64_t definitionId = 0;
    std::string word;
    bool read = true;
    for (std::size_t at = 0; at < blob.size();) {
        if (!Leb128::getNumber(blob, at, definitionId) || !Leb128::getBytes(blob, at, word)) {
            read = false;
            break;
        }
        // Moving `word` out is fine, since getBytes assigns it anew in the next round.
        words.emplace_back(static_cast<std::int64_t>(definitionId), std::move(word));
    }
    if (whole) *whole = read;
    return words;
}

}  // namespace Tarvo::Q::Index
