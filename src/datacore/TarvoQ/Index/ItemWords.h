#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/Index/Word.h"

namespace Tarvo::Q::Index {

// The blob of the words one item holds now (store_item_word_ids): the numbers of its words in the
// vocabulary (store_vocabulary), ascending, the first as it is and each next one as its distance
// from the one before (numbers in LEB128). An item's thirty-odd words take a byte or two each
// instead of their text.
class ItemWordIds {
public:
    // `ids` ascending, no repeats.
    static platform::Data encode(const std::vector<std::int64_t>& ids);
    // A blob that does not read (only a damaged file has one) is read as far as it is whole;
    // `whole`, when given, says whether it read to its end.
    static std::vector<std::int64_t> decode(const platform::Data& blob, bool* whole = nullptr);
};

// The older form of that blob (store_item_words), read once when such a file is opened: in
// (definition, word) order, each as the definition id, then the word's length and bytes.
class ItemWords {
public:
    // `words` sorted, no repeats.
    static platform::Data encode(const std::vector<Word>& words);
    // As ItemWordIds::decode.
    static std::vector<Word> decode(const platform::Data& blob, bool* whole = nullptr);
};

}  // namespace Tarvo::Q::Index
