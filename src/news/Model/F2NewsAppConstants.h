#pragma once

#include <cstdint>
#include <memory>
#include <string>

class F2KeyValueStore;

// What the news app forwards to its widgets, lists and the scheduled download, and the default
// ticker-list sort of news search (a list-service sort code in the news app's key-value context).
namespace F2NewsAppConstants {

inline constexpr bool kNewsURIGenerationEnabled = true;
inline constexpr int kNumberOfRowsInGridWidget = 4;
inline constexpr int kNumberOfRowsInGridWidgetWithTickerList = 4;
inline constexpr int kNumberOfRowsInGridWidgetForMyMobileNews = 4;
inline constexpr int kNumberOfRowsInGridWidgetForNewsPage = 4;
inline constexpr std::uint32_t kNumberOfHeadlinesPerCompany = 4;
inline constexpr double kDelayBetweenDownloadJobs = 0.05;

inline constexpr const char* kTiclSortKey = "F2NewsSearchTiclSort";
inline constexpr const char* kNewsKeyValueStoreContext = "F2KeyValueStoreContextNews";
inline constexpr const char* kDefaultTiclSort = "SRC";

// The stored sort code, or "SRC" when none (or no store).
std::string defaultTiclSort(const std::shared_ptr<F2KeyValueStore>& keyValueStore);
void setDefaultTiclSort(const std::shared_ptr<F2KeyValueStore>& keyValueStore, const std::string& sort);

}  // namespace F2NewsAppConstants
