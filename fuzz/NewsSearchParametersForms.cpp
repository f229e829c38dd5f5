// Fuzz target for stored search parameters: the bytes are read as JSON standing for a dictionary
// form and for an archive. Reading never fails, and parameters written again read back to the
// same dictionary form (a stored form is stable after one round).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = platform::JsonSerialization::tryParse(text);
    if (!value) return 0;
    auto fromDictionary = F2NewsSearchParameters::createFromDictionary(*value);
    const platform::Value form = fromDictionary->dictionary();
    if (!(F2NewsSearchParameters::createFromDictionary(form)->dictionary() == form)) std::abort();
    (void)fromDictionary->parametersDescription();
    (void)fromDictionary->generateSavedSearchName();
    (void)fromDictionary->criteriaItems();
    if (const auto* coder = value->dictionaryPtr()) {
        auto fromArchive = F2NewsSearchParameters::createFromCoder(*coder);
        Archivable::Coder written;
        fromArchive->encodeWithCoder(written);
        auto again = F2NewsSearchParameters::createFromCoder(written);
        if (!(again->dictionary() == fromArchive->dictionary())) std::abort();
    }
    return 0;
}
