// Fuzz target for stored headline list ids: the bytes are read as JSON standing for the stored
// dictionary of an id. Whatever it holds, reading gives an id or none, the parser names exactly one
// kind of list, and an id read back from its own stored form equals it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = platform::JsonSerialization::tryParse(text);
    if (!value) return 0;
    for (const auto& id : {F2NewsHeadlineListId::fromArchive(*value), F2NewsHeadlineListId::createWithArticleListId(*value)}) {
        if (!id) continue;
        int calls = 0;
        F2NewsHeadlineListIdParserBlockDelegate delegate;
        delegate.onNewsSectionBlock = [&](const auto&, const auto&) { ++calls; };
        delegate.onNewsPageBlock = [&](const auto&, bool) { ++calls; };
        delegate.onSearchHeadlineListParametersBlock = [&](const auto&) { ++calls; };
        delegate.onCommandParametersBlock = [&](const auto&) { ++calls; };
        delegate.onMyMobileNewsBlock = [&] { ++calls; };
        delegate.onBookmarksBlock = [&] { ++calls; };
        delegate.onMissedBlock = [&] { ++calls; };
        delegate.onRecentlyReadBlock = [&] { ++calls; };
        delegate.onMostReadBlock = [&](std::uint64_t) { ++calls; };
        delegate.onErrorBlock = [&] { ++calls; };
        F2NewsHeadlineListIdParser().parse(*id, delegate);
        if (calls != 1) std::abort();
        auto again = F2NewsHeadlineListId::fromArchive(id->archive());
        if (!again || !(*again == *id) || again->hash() != id->hash()) std::abort();
    }
    return 0;
}
