// Fuzz target for the file service's listing: any JSON read as a listed folder gives counts that
// bound what can be reached, entries past the end give none, and every derived view and sort keeps
// to what the listing held. Sizes and times read from it are clamped.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/files/F2FileFileAdapter.h"
#include "src/files/F2FileFolderAdapter.h"

namespace {

void walk(const F2FileFolderAdapter& folder, int depth) {
    const std::size_t folders = folder.folderCount(), files = folder.fileCount();
    for (std::size_t i = 0; i < folders && i < 64; ++i) {
        const auto sub = folder.folderAtIndex(i);
        if (!sub) std::abort();
        if (depth < 2) walk(*sub, depth + 1);
    }
    for (std::size_t i = 0; i < files && i < 64; ++i) {
        const auto file = folder.fileAtIndex(i);
        if (!file) std::abort();
        if (file->totalSize() < 0 || file->totalSize() > 1000000000000000ll) std::abort();
        (void)file->displayName();
        (void)file->timeOfArrival();
    }
    if (folder.folderAtIndex(folders) || folder.fileAtIndex(files)) std::abort();
    (void)folder.supportsDelete();
    (void)folder.supportsRename();
    (void)folder.supportsFolderAdd();
    (void)folder.supportsUpload();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    const platform::Value& result = parsed->isDictionary() && parsed->contains("fileListResult") ? (*parsed)["fileListResult"] : *parsed;
    if (!result.isDictionary()) return 0;
    const F2FileFolderAdapter folder(result, std::nullopt, false);
    walk(folder, 0);
    for (const auto& view : {folder.folderAdapterByJustFolders(), folder.folderAdapterByJustFiles(), folder.folderAdapterByReadOnly()}) {
        if (!view) continue;
        if (view->folderCount() > folder.folderCount() || view->fileCount() > folder.fileCount()) std::abort();
        walk(*view, 1);
    }
    for (int sort : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 99}) {
        const auto sorted = folder.folderAdapterBySort(sort);
        if (sorted && sorted->fileCount() != folder.fileCount()) std::abort();
    }
    return 0;
}
