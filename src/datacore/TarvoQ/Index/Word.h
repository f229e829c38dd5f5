#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Tarvo::Q::Index {

// One indexed word under one definition: (definition id, word as the definition keeps it). Pairs
// order by definition, then by the word's bytes: the order of posting lists and of an item's words.
using Word = std::pair<std::int64_t, std::string>;

}  // namespace Tarvo::Q::Index
