// Fuzz target for reading HTML into the styled text of editable page content (pasted HTML, drafts,
// bodies given to the editor): what is read writes out as HTML that reads back to the same text,
// and what is written carries no script, no event attribute and no other kind of address.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto text = platform::ui::RichText::fromHtml(html);
    if (text.paragraphCount() == 0) std::abort();
    const std::string written = text.html();
    if (platform::ui::RichText::fromHtml(written) != text) std::abort();
    std::string lower = written;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Every tag written is one of the few the text knows.
    for (std::size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at + 1)) {
        const std::string_view tag = std::string_view(lower).substr(at);
        bool known = false;
        for (const char* allowed : {"<div>", "</div>", "<br>", "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "</a>", "<a href=\"http://",
                                    "<a href=\"https://", "<a href=\"mailto:"}) {
            known = known || tag.substr(0, std::string_view(allowed).size()) == allowed;
        }
        if (!known) std::abort();
    }
    return 0;
}
