#include "src/datacore/TarvoQ/Index/ItemWords.h"

#include <cstdint>

#include "src/datacore/TarvoQ/Index/Leb128.h"

namespace Tarvo::Q::Index {

platform::Data ItemWords::encode(const std::vector<Word>& words) {
    platform::Data out;
    for (const auto& [definitionId, word] : words) {
        Leb128::putNumber(out, static_cast<std::uint64_t>(definitionId));
        Leb128::putBytes(out, word);
    }
    return out;
}

platform::Data ItemWords::encode(const std::vector<const Word*>& words) {
    platform::Data out;
    std::size_t bytes = 0;
    for (const auto* word : words) bytes += word->second.size() + 3;
    out.reserve(bytes);
    for (const auto* word : words) {
        Leb128::putNumber(out, static_cast<std::uint64_t>(word->first));
        Leb128::putBytes(out, word->second);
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
        words.emplace_back(static_cast<std::int64_t>(definitionId), std::move(word));
    }
    if (whole) *whole = read;
    return words;
}

}  // namespace Tarvo::Q::Index
