#pragma once

#include <memory>
#include <optional>
#include <string>

class F2NewsSavedSearch;
class F2WidgetData;

// The widget data of the research widgets (application "Research"): a saved search's widget
// ("Research Widget", version 1) keeps the search as a keyed archive text under "Encoded Saved
// Search" and its name under "Widget title"; the last viewed security's widgets (list and grid
// keys, version 1) carry nothing. Widget data arrive synced from other installations, so the
// archive is read strictly: anything that is not a saved search with parameters gives none.
namespace F2ResearchWidgetData {

inline constexpr const char* kSearchWidgetKey = "Research Widget";
inline constexpr const char* kLastSecurityWidgetKey = "Last Security Research Widget";
inline constexpr const char* kLastSecurityGridWidgetKey = "Last Security Research Grid Widget";
inline constexpr const char* kTitleKey = "Widget title";
inline constexpr const char* kEncodedSavedSearchKey = "Encoded Saved Search";
inline constexpr int kVersion = 1;

std::shared_ptr<F2WidgetData> dataWithSavedSearch(const F2NewsSavedSearch& savedSearch);
std::shared_ptr<F2WidgetData> emptyData(const char* key);
// The application "Research", the key, and (unless `anyVersion`) version 1.
bool isResearchData(const std::shared_ptr<F2WidgetData>& data, const char* key, bool anyVersion);
// The saved search under "Encoded Saved Search"; none (and a warning) when it does not read.
std::shared_ptr<F2NewsSavedSearch> savedSearchFromData(const std::shared_ptr<F2WidgetData>& data);
std::optional<std::string> titleFromData(const std::shared_ptr<F2WidgetData>& data);

}  // namespace F2ResearchWidgetData
