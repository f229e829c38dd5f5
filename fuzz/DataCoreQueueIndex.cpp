// Fuzz target for the blobs of the queue store's word index, as a damaged or hostile file holds
// them: the input is read as a posting list, as an item's words, and (split at its first 0 byte) as
// an index definition over a text. Whatever reads must survive its own round trip: a posting list
// re-encoded decodes to the same ids, its bounds (when it reads whole) are its first and last id,
// item words re-encoded decode whole to the same words; the
// words a definition takes from a text are never empty and respect the word cap.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "src/datacore/TarvoQ/Index/Definition.h"
#include "src/datacore/TarvoQ/Index/ItemWords.h"
#include "src/datacore/TarvoQ/Index/PostingList.h"

using namespace Tarvo::Q::Index;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Data blob(data, data + size);

    PostingList list;
    list.decode(blob);
    const std::vector<std::string_view> ids = list.views();
    PostingList again;
    if (!again.decode(PostingList::encode(ids)) || again.size() != list.size()) std::abort();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (again[i] != list[i]) std::abort();

    std::string first, last;
    PostingList alone;
    const bool whole = alone.decode(blob) && !alone.empty();
    if (PostingList::bounds(blob, first, last) != whole) std::abort();
    if (whole && (first != alone[0] || last != alone[alone.size() - 1])) std::abort();

    const std::vector<Word> words = ItemWords::decode(blob);
    bool wordsWhole = false;
    if (ItemWords::decode(ItemWords::encode(words), &wordsWhole) != words || !wordsWhole) std::abort();
    const std::vector<std::int64_t> wordIds = ItemWordIds::decode(blob);
    bool idsWhole = false;
    if (ItemWordIds::decode(ItemWordIds::encode(wordIds), &idsWhole) != wordIds || !idsWhole) std::abort();

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string definitionText = input.substr(0, split);
    const std::string source = split == std::string::npos ? std::string() : input.substr(split + 1);
    const Definition definition = Definition::parse(definitionText, "body");
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    bool isObject = false;
    try {
        isObject = reader->parse(source.data(), source.data() + source.size(), &parsed, nullptr) && parsed.isObject();
    } catch (const std::exception&) {
        isObject = false;
    }
    std::vector<std::string> taken;
    definition.wordsOf(source, isObject ? &parsed : nullptr, taken);
    for (const auto& word : taken)
        if (word.empty()) std::abort();
    if ((definition.options() & Definition::Split) && (definition.options() & Definition::Cap) &&
        (definition.options() & Definition::EachElement) == 0 && taken.size() > Definition::kCapWords)
        std::abort();
    return 0;
}
