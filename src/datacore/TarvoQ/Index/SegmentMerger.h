#pragma once

#include <functional>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/Index/Word.h"

namespace Tarvo::Q::Index {

// A k-way merge of segments of posting lists into one: each segment is read in word order, and
// the merged lists come out in word order, the lists of one word joined into one list (its ids in
// byte order, each once). A word that only one segment holds keeps its blob as it is, without a
// decode, and lists whose id ranges do not overlap are joined by putting their blobs one after
// another. Knows no database: the word index reads its segments' rows through the sources and
// writes the merged rows through the sink.
class SegmentMerger {
public:
    // Gives the next posting list of one segment (a word at most once per segment, in ascending
    // word order); false at its end.
    using Source = std::function<bool(Word& word, platform::Data& ids)>;
    // Takes one merged posting list.
    using Sink = std::function<void(const Word& word, platform::Data ids)>;

    static void merge(std::vector<Source> sources, const Sink& sink);
};

}  // namespace Tarvo::Q::Index
