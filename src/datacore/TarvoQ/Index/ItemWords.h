#pragma once

#include <vector>

#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/Index/Word.h"

namespace Tarvo::Q::Index {

// The blob of the words one item holds now (store_item_words): in (definition, word) order, each
// as the definition id, then the word's length and bytes (numbers in LEB128).
class ItemWords {
public:
    // `words` sorted, no repeats.
    static platform::Data encode(const std::vector<Word>& words);
    static platform::Data encode(const std::vector<const Word*>& words);
    // A blob that does not read (only a damaged file has one) is read as far as it is whole;
    // `whole`, when given, says whether it read to its end.
    static std::vector<Word> decode(const platform::Data& blob, bool* whole = nullptr);
};

}  // namespace Tarvo::Q::Index
