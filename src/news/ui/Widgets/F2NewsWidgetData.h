#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2NewsSavedSearch;
class F2WidgetData;

// The stored form of the news widgets in the home configuration (app "News", version 1): the
// seven keys and their properties. The configuration is synchronised between the user's devices,
// so what is read here may come from another device or an older version: every reader checks
// types and answers none (logging a warning) instead of trusting the text.
namespace F2NewsWidgetData {

constexpr std::int32_t kVersion = 1;
constexpr const char* kArticleListIdKey = "Article list id";
constexpr const char* kWidgetTitleKey = "Widget title";
constexpr const char* kEncodedSavedSearchKey = "Encoded Saved Search";

constexpr const char* kStandardNewsWidget = "Standard News Widget";
constexpr const char* kNewsWidget = "News Widget";
constexpr const char* kNewsCompanyWidget = "News Company Widget";
constexpr const char* kStandardSavedSearchWidget = "Standard News Saved Search Widget";
constexpr const char* kSavedSearchWidget = "News Saved Search Widget";
constexpr const char* kCurrentCompanyWidget = "Current Company News Widget";
constexpr const char* kCurrentCompanyGridWidget = "Current Company News Grid Widget";

// Properties "Article list id" and, for a non-empty title, "Widget title".
std::shared_ptr<F2WidgetData> withArticleListId(const std::string& key, const platform::Value& articleListId,
                                               const std::optional<std::string>& title);
// "Widget title" (the search's name when not empty) and "Encoded Saved Search".
std::shared_ptr<F2WidgetData> withSavedSearch(const std::string& key, const F2NewsSavedSearch& savedSearch);
// The key's data with empty properties.
std::shared_ptr<F2WidgetData> empty(const std::string& key);

// App "News", the key, and version 1 unless `anyVersion`.
bool isNewsData(const std::shared_ptr<F2WidgetData>& data, const std::string& key, bool anyVersion = false);
// The stored article list id (a dictionary), or none.
std::optional<platform::Value> articleListId(const std::shared_ptr<F2WidgetData>& data);
// The stored title when it is a non-empty text, or none.
std::optional<std::string> title(const std::shared_ptr<F2WidgetData>& data);
// The stored saved search when it decodes to a search with parameters; a value that does not is
// logged and answers none.
std::shared_ptr<F2NewsSavedSearch> savedSearch(const std::shared_ptr<F2WidgetData>& data);

// The keyed archive of the search (XML property list, root key "root") as UTF-8 text, the form
// the saved searches are kept in. Reading also takes the Base64 JSON text of earlier versions.
std::string encodeSavedSearch(const F2NewsSavedSearch& savedSearch);
std::shared_ptr<F2NewsSavedSearch> decodeSavedSearch(const std::string& text);

}  // namespace F2NewsWidgetData
