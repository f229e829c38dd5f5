/*
 * Converts between a saved search and the property dictionary of a widget's data. Writing archives
 * the search, encodes the archive as text and stores it next to the name; reading undoes this step
 * by step and gives null at the first step that fails. The readers look at the properties alone,
 * so callers that care about application, key or version ask isResearchData first.
 */
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"

#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/shell/F2App/F2App.h"

namespace F2ResearchWidgetData {

std::shared_ptr<F2WidgetData> dataWithSavedSearch(const F2NewsSavedSearch& savedSearch) {
    auto properties = platform::Value::dictionary({});
    // An absent or empty name leaves the key out, so titleFromData later gives nullopt, not an
    // empty title.
    if (savedSearch.name() && !savedSearch.name()->empty()) properties[kTitleKey] = *savedSearch.name();
    properties[kEncodedSavedSearchKey] = F2Utils::encodedStringFromObject(savedSearch.archive());
    return F2WidgetData::dataWithApp(std::string(kF2AppNameResearch), std::string(kSearchWidgetKey), kVersion, std::move(properties));
}

std::shared_ptr<F2WidgetData> emptyData(const char* key) {
    return F2WidgetData::dataWithApp(std::string(kF2AppNameResearch), std::string(key), kVersion, platform::Value::dictionary({}));
}

bool isResearchData(const std::shared_ptr<F2WidgetData>& data, const char* key, bool anyVersion) {
    return data && data->app() == kF2AppNameResearch && data->key() == key && (anyVersion || data->version() == kVersion);
}

std::shared_ptr<F2NewsSavedSearch> savedSearchFromData(const std::shared_ptr<F2WidgetData>& data) {
    // The conditional makes a temporary optional whose life the reference extends, so the pointer
    // from find stays valid until the function returns.
    const auto& properties = data ? data->properties() : std::nullopt;
    const auto* encoded = properties && properties->isDictionary() ? properties->find(kEncodedSavedSearchKey) : nullptr;
    // Data made by emptyData has no such entry, so this case returns without a warning.
    if (!encoded) return nullptr;
    const auto archive = encoded->isString() ? F2Utils::objectFromEncodedString(encoded->stringValue()) : std::nullopt;
    const auto* version = archive && archive->isDictionary() ? archive->find(F2NewsSavedSearch::kVersionKey) : nullptr;
    // This is the archive's own version, separate from the widget data's kVersion. A missing,
    // non-numeric or different one stops here, before fromArchive is given the archive.
    if (!version || !version->isNumber() || version->intValue() != 1) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Research widget: the saved search of the widget data does not read");
        return nullptr;
    }
    auto saved = F2NewsSavedSearch::fromArchive(*archive);
    // Callers can count on parameters being present in any search returned from here.
    if (!saved || !saved->searchParameters()) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Research widget: the saved search of the widget data has no parameters");
        return nullptr;
    }
    return saved;
}

std::optional<std::string> titleFromData(const std::shared_ptr<F2WidgetData>& data) {
    const auto& properties = data ? data->properties() : std::nullopt;
    const auto* title = properties && properties->isDictionary() ? properties->find(kTitleKey) : nullptr;
    if (title && title->isString()) return title->stringValue();
    return std::nullopt;
}

}  // namespace F2ResearchWidgetData
