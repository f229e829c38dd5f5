/*
 * Answers questions about one listed folder by reading its raw object, and creates adapters for
 * its children on demand. The derived views (only folders, only files, without the firm's folder,
 * sorted) each build a new dictionary from chosen keys and leave this one unchanged. Counting and
 * indexing have to agree on the same arrays, with the special folders ahead of the ordinary ones.
 * What the user may change follows from the folder's type, its special flag, its id and its
 * parent's id.
 */
#include "src/files/F2FileFolderAdapter.h"

#include <algorithm>
#include <strings.h>

#include "src/files/F2FileConstants.h"
#include "src/files/F2FileFileAdapter.h"

namespace {

std::optional<std::string> property(const platform::Value& dict, const char* key) {
    const auto* value = dict["properties"][key].string();
    if (!value) return std::nullopt;
    return *value;
}

// A missing or malformed list counts as empty, which also keeps the index checks below from
// reaching into it.
std::size_t arraySize(const platform::Value& value) { return value.isArray() ? value.size() : 0; }

// A missing text compares as empty and so sorts first in ascending order. Digits compare as
// characters, not as numbers: "File10" comes before "file2".
int compareCaseless(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return ::strcasecmp(a.value_or("").c_str(), b.value_or("").c_str());
}

}  // namespace

F2FileFolderAdapter::F2FileFolderAdapter(platform::Value dict, std::optional<std::string> parentFolderId,
                                         bool specialFolder)
    : dict_(std::move(dict)), parentFolderId_(std::move(parentFolderId)), special_(specialFolder) {}

std::optional<std::string> F2FileFolderAdapter::name() const { return property(dict_, "name"); }
std::optional<std::string> F2FileFolderAdapter::folderId() const { return property(dict_, "folderId"); }
std::optional<std::string> F2FileFolderAdapter::type() const { return property(dict_, "folderType"); }

std::size_t F2FileFolderAdapter::folderCount() const {
    return arraySize(dict_["folders"]) + arraySize(dict_["specialFolders"]);
}

std::size_t F2FileFolderAdapter::fileCount() const { return arraySize(dict_["files"]); }

std::shared_ptr<F2FileFolderAdapter> F2FileFolderAdapter::folderAtIndex(std::size_t index) const {
    const std::size_t specials = arraySize(dict_["specialFolders"]);
    // With two special and three ordinary folders, index 1 is the second special one, index 3 is
    // ordinary folder 1, and index 5 gives null.
    if (index < specials)
        return std::make_shared<F2FileFolderAdapter>(dict_["specialFolders"][index], folderId(), true);
    // The subtraction cannot wrap around, since an index below the number of special folders has
    // already returned.
    if (index - specials < arraySize(dict_["folders"]))
        return std::make_shared<F2FileFolderAdapter>(dict_["folders"][index - specials], folderId(), false);
    return nullptr;
}

std::shared_ptr<F2FileFileAdapter> F2FileFolderAdapter::fileAtIndex(std::size_t index) const {
    if (index >= fileCount()) return nullptr;
    // The file gets this folder's id and type because its own rename and delete checks rest on
    // them. A missing type becomes empty text, which permits no changes.
    return std::make_shared<F2FileFileAdapter>(dict_["files"][index], folderId().value_or(""), type().value_or(""));
}

bool F2FileFolderAdapter::changeableWithParent() const {
    // A folder without a type fails the comparison, as an empty optional equals no text. The root
    // has no parent id and so is not changeable either.
    return !special_ && parentFolderId_ && !parentFolderId_->empty() && type() == F2FileUserType;
}

bool F2FileFolderAdapter::supportsDelete() const {
    // The parent id may be dereferenced only because changeableWithParent() has already found it
    // present; keep this order.
    return changeableWithParent() && *parentFolderId_ != kF2FileUndeletableFolderId;
}

bool F2FileFolderAdapter::supportsRename() const { return changeableWithParent(); }

bool F2FileFolderAdapter::supportsFolderAdd() const { return changeableWithParent() && !syntheticFolderId(); }

bool F2FileFolderAdapter::supportsUpload() const {
    // Asks for no parent id, unlike the other checks, so a user folder without one can still take
    // uploads.
    return !special_ && type() == F2FileUserType && !syntheticFolderId();
}

bool F2FileFolderAdapter::syntheticFolderId() const {
    const auto id = folderId();
    // A folder without an id does not count as synthetic.
    return id && (*id == "0000000000000007" || *id == "0000000000000008" || *id == "0000000000000010");
}

// A null pointer leaves the key out altogether, so a field missing from the source is also missing
// from the copy rather than present with an empty value.
void F2FileFolderAdapter::setObjectForKeyInDict(const platform::Value* value, const std::string& key,
                                                platform::Value& dict) {
    if (value) dict[key] = *value;
}

platform::Value F2FileFolderAdapter::filterOutFirmFromFolders(const platform::Value& folders) {
    platform::Value kept = platform::Value::array();
    // Anything but an array yields an empty array, so the result can be used as a list either way.
    if (!folders.isArray()) return kept;
    for (const auto& folder : folders.asArray())
        if (folder["properties"]["folderId"].stringValue() != kF2FileFirmFolderId) kept.append(folder);
    return kept;
}

platform::Value F2FileFolderAdapter::sortFiles(int sortCode, const platform::Value& files) {
    if (!files.isArray()) return files;
    // Sorts a copy; the caller's files keep their order.
    platform::Value::Array sorted = files.asArray();
    // Two adapters serve all the comparisons instead of two new ones for each. The comparator
    // refills both before it reads them, so nothing carries over from one pair to the next.
    F2FileFileAdapter a(platform::Value(), "", ""), b(platform::Value(), "", "");
    const auto by = [&](auto less) {
        // The stable sort keeps files that compare equal in the order the service sent them.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const platform::Value& x, const platform::Value& y) {
            a.mutate(x);
            b.mutate(y);
            return less(a, b);
        });
    };
    // The enum has int as its fixed underlying type, so casting an unknown code is well defined
    // and ends in the default branch.
    switch (static_cast<F2FileSort>(sortCode)) {
        case F2FileSort::NameAscending:
            by([](const F2FileFileAdapter& x, const F2FileFileAdapter& y) {
                return compareCaseless(x.displayName(), y.displayName()) < 0;
            });
            break;
        // Reverses the comparison rather than the finished list, so equal names still keep the
        // service's order.
        case F2FileSort::NameDescending:
            by([](const F2FileFileAdapter& x, const F2FileFileAdapter& y) {
                return compareCaseless(x.displayName(), y.displayName()) > 0;
            });
            break;
        case F2FileSort::Type:
            by([](const F2FileFileAdapter& x, const F2FileFileAdapter& y) {
                return compareCaseless(x.displayType(), y.displayType()) < 0;
            });
            break;
        // Newest first. The dates can be dereferenced because the file adapter returns one even
        // without "modified"; such files count as time 0 and fall behind those changed after it.
        case F2FileSort::Modified:
            by([](const F2FileFileAdapter& x, const F2FileFileAdapter& y) {
                return *x.timeOfArrival() > *y.timeOfArrival();
            });
            break;
        // Smallest first, so files without a usable size, which count as 0, lead the list.
        case F2FileSort::Size:
            by([](const F2FileFileAdapter& x, const F2FileFileAdapter& y) { return x.totalSize() < y.totalSize(); });
            break;
        // Also takes the codes Default, Revision and Created, which have no comparison here.
        default:
            return files;
    }
    return platform::Value(std::move(sorted));
}

// The copy has no "files" key, so its fileCount() is 0 while its folders keep their indices.
std::shared_ptr<F2FileFolderAdapter> F2FileFolderAdapter::folderAdapterByJustFolders() const {
    platform::Value dict = platform::Value::dictionary();
    setObjectForKeyInDict(dict_.find("properties"), "properties", dict);
    setObjectForKeyInDict(dict_.find("folders"), "folders", dict);
    setObjectForKeyInDict(dict_.find("specialFolders"), "specialFolders", dict);
    return std::make_shared<F2FileFolderAdapter>(std::move(dict), folderId(), special_);
}

// The counterpart: files and properties stay, and folderCount() is 0.
std::shared_ptr<F2FileFolderAdapter> F2FileFolderAdapter::folderAdapterByJustFiles() const {
    platform::Value dict = platform::Value::dictionary();
    setObjectForKeyInDict(dict_.find("properties"), "properties", dict);
    setObjectForKeyInDict(dict_.find("files"), "files", dict);
    return std::make_shared<F2FileFolderAdapter>(std::move(dict), folderId(), special_);
}

std::shared_ptr<F2FileFolderAdapter> F2FileFolderAdapter::folderAdapterByReadOnly() const {
    platform::Value dict = platform::Value::dictionary();
    setObjectForKeyInDict(dict_.find("properties"), "properties", dict);
    setObjectForKeyInDict(dict_.find("files"), "files", dict);
    // Both lists are filtered, so the firm's folder is dropped whether it is listed as special or
    // ordinary. The indices of the folders after it shift down by one.
    for (const char* key : {"folders", "specialFolders"})
        if (const auto* folders = dict_.find(key)) dict[key] = filterOutFirmFromFolders(*folders);
    return std::make_shared<F2FileFolderAdapter>(std::move(dict), folderId(), special_);
}

std::shared_ptr<F2FileFolderAdapter> F2FileFolderAdapter::folderAdapterBySort(int sortCode) const {
    platform::Value dict = platform::Value::dictionary();
    setObjectForKeyInDict(dict_.find("properties"), "properties", dict);
    // Only the files are reordered; both folder lists are copied as they are, so folder indices
    // stay valid.
    if (const auto* files = dict_.find("files")) dict["files"] = sortFiles(sortCode, *files);
    setObjectForKeyInDict(dict_.find("folders"), "folders", dict);
    setObjectForKeyInDict(dict_.find("specialFolders"), "specialFolders", dict);
    // Passing on the same parent id and special flag makes the sorted copy give the same answers
    // on rename and delete.
    return std::make_shared<F2FileFolderAdapter>(std::move(dict), parentFolderId_, special_);
}
