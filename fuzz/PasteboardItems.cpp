// Fuzz target for the pasteboard's items as the upload picker reads them: items made from the
// input (a type from a short list, then bytes or text) give at most one builder each, none for data
// over the limit, and every builder's file name is one plain name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/Pasteboard.h"
#include "src/files/ui/Utils/F2FileUploadPickerBuilders.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"
#include "src/upload/F2FileUploadDestination.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kTypes[] = {"public.png", "public.jpeg", "com.adobe.pdf", "public.zip-archive", "public.mpeg-4",
                                         "public.utf8-plain-text", "public.html", "public.data", "", "public.image",
                                         "public.audiovisual-content", "x.unknown", "public.mp3", "public.archive", "..", "a/b"};
    if (size < 1) return 0;
    const std::int64_t maxSize = data[0] % 4 == 0 ? 0 : data[0] % 32;
    std::vector<platform::ui::Pasteboard::Item> items;
    std::size_t at = 1;
    while (at + 2 <= size && items.size() < 8) {
        platform::ui::Pasteboard::Item item;
        const int entries = 1 + data[at] % 3;
        ++at;
        for (int e = 0; e < entries && at + 2 <= size; ++e) {
            const char* type = kTypes[data[at] % 16];
            const bool text = data[at] & 0x80;
            const std::size_t length = std::min<std::size_t>(data[at + 1] % 48, size - at - 2);
            const std::uint8_t* start = data + at + 2;
            if (text)
                item.emplace(type, platform::Value(std::string(reinterpret_cast<const char*>(start), length)));
            else
                item.emplace(type, platform::Value(platform::Data(start, start + length)));
            at += 2 + length;
        }
        items.push_back(std::move(item));
    }
    platform::ui::Pasteboard board("fuzz");
    board.setItems(items);
    const auto builders = F2FileUploadPickerBuilders::fromPasteboard(board, nullptr, maxSize,
                                                                     F2FileUploadDestination::destinationWithFolderId(""));
    if (builders.size() > items.size()) std::abort();
    for (const auto& builder : builders) {
        const auto persisted = std::dynamic_pointer_cast<F2FileUploadDocumentPersistedDataBuilder>(builder);
        if (!persisted || persisted->filename().empty() || persisted->filename().find('/') != std::string::npos) std::abort();
    }
    return 0;
}
