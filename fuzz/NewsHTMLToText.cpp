// Fuzz target for the plain text of a story's HTML (through the safe XML parser): the answer must
// be the same each time, never start with an ASCII blank, and never be longer than the input.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/news/Utils/F2NewsHTMLToTextConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    F2NewsHTMLToTextConverter converter;
    const auto text = converter.textFromHTML(html);
    if (text != converter.textFromHTML(html)) std::abort();
    if (text) {
        if (!text->empty() && (text->front() == ' ' || text->front() == '\n' || text->front() == '\t')) std::abort();
        // Entities only shrink ("&amp;" → "&", "&#x10FFFF;" → 4 bytes).
        if (text->size() > size) std::abort();
    }
    return 0;
}
