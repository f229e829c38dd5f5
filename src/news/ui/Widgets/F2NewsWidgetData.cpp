/*
 * Writes and reads the property dictionaries in which news widgets are stored. The `with...`
 * functions and `empty` stamp the app name, the key and the current version, and `isNewsData`
 * tests for those three. The readers go through `property`, which turns missing data, missing
 * properties and missing keys into one null answer. Saved searches are stored as text, written in
 * one encoding but read in two.
 */
#include "src/news/ui/Widgets/F2NewsWidgetData.h"

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/shell/F2App/F2App.h"

namespace F2NewsWidgetData {

namespace {
// The pointer leads into the data's own dictionary and is valid only while that data lives, which
// is why the readers return copies.
const platform::Value* property(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    if (!data || !data->properties() || !data->properties()->isDictionary()) return nullptr;
    return data->properties()->find(key);
}
}  // namespace

std::shared_ptr<F2WidgetData> withArticleListId(const std::string& key, const platform::Value& articleListId,
                                               const std::optional<std::string>& title) {
    platform::Value properties = platform::Value::dictionary({{kArticleListIdKey, articleListId}});
    // An empty title is left out rather than stored, so the key is either absent or holds a text
    // that `title` will return.
    if (title && !title->empty()) properties[kWidgetTitleKey] = platform::Value(*title);
    return F2WidgetData::dataWithApp(std::string(kF2AppNameNews), key, kVersion, std::move(properties));
}

std::shared_ptr<F2WidgetData> withSavedSearch(const std::string& key, const F2NewsSavedSearch& savedSearch) {
    platform::Value properties = platform::Value::dictionary({{kEncodedSavedSearchKey, platform::Value(encodeSavedSearch(savedSearch))}});
    if (savedSearch.name() && !savedSearch.name()->empty()) properties[kWidgetTitleKey] = platform::Value(*savedSearch.name());
    return F2WidgetData::dataWithApp(std::string(kF2AppNameNews), key, kVersion, std::move(properties));
}

std::shared_ptr<F2WidgetData> empty(const std::string& key) {
    return F2WidgetData::dataWithApp(std::string(kF2AppNameNews), key, kVersion, platform::Value::dictionary({}));
}

// Null data matches nothing. Data of version 2 under the right key is refused unless `anyVersion`
// is set.
bool isNewsData(const std::shared_ptr<F2WidgetData>& data, const std::string& key, bool anyVersion) {
    return data && data->app() == kF2AppNameNews && data->key() == key && (anyVersion || data->version() == kVersion);
}

std::optional<platform::Value> articleListId(const std::shared_ptr<F2WidgetData>& data) {
    const auto* value = property(data, kArticleListIdKey);
    // A missing id is an ordinary case and stays silent; only a value of the wrong type is logged.
    if (!value) return std::nullopt;
    if (!value->isDictionary()) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Ignoring a news widget's article list id that is no dictionary");
        return std::nullopt;
    }
    return *value;
}

std::optional<std::string> title(const std::shared_ptr<F2WidgetData>& data) {
    const auto* value = property(data, kWidgetTitleKey);
    if (!value || !value->isString() || value->stringValue().empty()) return std::nullopt;
    return value->stringValue();
}

std::shared_ptr<F2NewsSavedSearch> savedSearch(const std::shared_ptr<F2WidgetData>& data) {
    const auto* value = property(data, kEncodedSavedSearchKey);
    if (!value) return nullptr;
    // A value that is no string and a string that does not decode end in the same warning, while a
    // missing key returned quietly above.
    auto decoded = value->isString() ? decodeSavedSearch(value->stringValue()) : nullptr;
    if (!decoded) KXLOG_WARN(KXConsoleCategory::NEWS, "Ignoring a news widget's saved search that does not read");
    return decoded;
}

std::string encodeSavedSearch(const F2NewsSavedSearch& savedSearch) { return F2Utils::encodedStringFromObject(savedSearch.archive()); }

namespace {
// Widgets added by earlier versions of this system kept the search as Base64 of its archive's
// JSON text; the synced configuration still holds such data.
std::optional<platform::Value> base64JsonArchive(const std::string& text) {
    const auto data = DataEncodings::dataFromBase64String(text);
    if (!data) return std::nullopt;
    return F2KeyValueStore::decodeContent(std::string(data->begin(), data->end()));
}
}  // namespace

std::shared_ptr<F2NewsSavedSearch> decodeSavedSearch(const std::string& text) {
    auto content = F2Utils::objectFromEncodedString(text);
    // The Base64 form is tried only when the text does not read as a keyed archive. Text that
    // reads as an archive but holds no dictionary is refused without a second attempt.
    if (!content) content = base64JsonArchive(text);
    if (!content || !content->isDictionary()) return nullptr;
    auto saved = F2NewsSavedSearch::fromArchive(*content);
    // A search without parameters counts as unreadable, so callers may use `searchParameters()` of
    // a non-null result without checking it.
    return saved && saved->searchParameters() ? saved : nullptr;
}

}  // namespace F2NewsWidgetData
