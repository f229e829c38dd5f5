#include "src/datacore/TarvoQ/Index/SegmentMerger.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

#include "src/datacore/TarvoQ/Index/PostingList.h"

namespace Tarvo::Q::Index {

namespace {

// One segment being read, with its current list.
struct MergeCursor {
    explicit MergeCursor(SegmentMerger::Source s) : source(std::move(s)) {}
    SegmentMerger::Source source;
    Word word;
    platform::Data ids;
    bool next() { return source(word, ids); }
};

// Lists of one word whose id ranges do not overlap (each segment a batch of newer items: the usual
// case) are joined by putting their blobs one after another in id order. Every blob begins with an
// id that shares no prefix with the one before it, so the joined blob decodes to the joined ids
// without a decode and encode of each. False when the ranges overlap or a blob does not read.
bool mergeConcatenated(std::vector<platform::Data>& lists, std::vector<std::pair<std::string, std::string>>& bounds,
                       std::vector<std::size_t>& order, platform::Data& out) {
    bounds.resize(lists.size());
    order.resize(lists.size());
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (!PostingList::bounds(lists[i], bounds[i].first, bounds[i].second)) return false;
        order[i] = i;
        bytes += lists[i].size();
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bounds[a].first < bounds[b].first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        if (!(bounds[order[i - 1]].second < bounds[order[i]].first)) return false;
    out.clear();
    out.reserve(bytes);
    for (const auto i : order) out.insert(out.end(), lists[i].begin(), lists[i].end());
    return true;
}

}  // namespace

void SegmentMerger::merge(std::vector<Source> sources, const Sink& sink) {
    std::vector<std::unique_ptr<MergeCursor>> cursors;
    for (auto& source : sources) {
        auto cursor = std::make_unique<MergeCursor>(std::move(source));
        if (cursor->next()) cursors.push_back(std::move(cursor));
    }
    const auto after = [](const std::unique_ptr<MergeCursor>& a, const std::unique_ptr<MergeCursor>& b) {
        return a->word > b->word;
    };
    std::make_heap(cursors.begin(), cursors.end(), after);
    std::vector<platform::Data> lists;
    std::vector<PostingList> decoded;
    std::vector<std::string_view> ids, joined;
    std::vector<std::pair<std::string, std::string>> bounds;
    std::vector<std::size_t> order;
    platform::Data concatenated;
    while (!cursors.empty()) {
        std::pop_heap(cursors.begin(), cursors.end(), after);
        const Word word = cursors.back()->word;
        lists.clear();
        do {
            if (lists.size() > 0) std::pop_heap(cursors.begin(), cursors.end(), after);
            lists.push_back(std::move(cursors.back()->ids));
            if (cursors.back()->next()) std::push_heap(cursors.begin(), cursors.end(), after);
            else cursors.pop_back();
        } while (!cursors.empty() && cursors.front()->word == word);
        if (lists.size() == 1) {
            sink(word, std::move(lists.front()));
            continue;
        }
        if (mergeConcatenated(lists, bounds, order, concatenated)) {
            sink(word, std::move(concatenated));
            concatenated = platform::Data();
            continue;
        }
        decoded.resize(lists.size());
        ids.clear();
        for (std::size_t i = 0; i < lists.size(); ++i) {
            decoded[i].clear();
            decoded[i].decode(lists[i]);
            const std::vector<std::string_view> more = decoded[i].views();
            joined.clear();
            std::set_union(ids.begin(), ids.end(), more.begin(), more.end(), std::back_inserter(joined));
            ids.swap(joined);
        }
        sink(word, PostingList::encode(ids));
    }
}

}  // namespace Tarvo::Q::Index
