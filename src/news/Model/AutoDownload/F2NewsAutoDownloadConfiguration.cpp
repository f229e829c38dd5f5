/*
 * Keeps, per kind of list, the selected items with one entry for each add. A removal erases one
 * matching entry, and the readers collapse the rest to distinct items with the same comparison the
 * removal uses, so both agree on what counts as one item. Two kinds without parameters are plain
 * counters. Observers are told after the state has changed, so they can read the new selection
 * from within the call.
 */
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"

#include <algorithm>

#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"

namespace {

bool sameSection(const F2NewsSectionParameters& a, const F2NewsSectionParameters& b) {
    return a.ticl == b.ticl && a.contentType == b.contentType;
}
// The pointer test settles identical objects and two nulls; one null against an object is unequal,
// and the value comparison runs when both exist.
bool sameCommand(const std::shared_ptr<F2NewsCommandParameters>& a, const std::shared_ptr<F2NewsCommandParameters>& b) {
    return a == b || (a && b && a->isEqualToParameters(b.get()));
}

// Erases a single occurrence: removing 4 from {4, 7, 4} leaves {7, 4}, so 4 stays selected. The
// result tells the caller whether there is a change to report.
template <class T, class Same>
bool removeFirst(std::vector<T>& list, const T& item, Same same) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const T& stored) { return same(stored, item); });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// Keeps the first occurrence of an item and the order of adding: {4, 7, 4} gives {4, 7}. Items are
// compared with those already kept, which suits short lists.
template <class T, class Same>
std::vector<T> distinct(const std::vector<T>& list, Same same) {
    std::vector<T> items;
    for (const auto& item : list)
        if (std::none_of(items.begin(), items.end(), [&](const T& kept) { return same(kept, item); })) items.push_back(item);
    return items;
}

// Plain ==, which for shared pointers means the same object and for time ranges the same number.
const auto kSameObject = [](const auto& a, const auto& b) { return a == b; };

}  // namespace

void F2NewsAutoDownloadConfiguration::notify() {
    m_observers.performSelector(&F2NewsAutoDownloadConfigurationObserver::configurationDidChangeItems, *this);
}

void F2NewsAutoDownloadConfiguration::addSearchHeadlineListParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    // A null is ignored without a notice, so readers can dereference the stored pointers.
    if (!parameters) return;
    m_refinableHeadlineListParameters.push_back(parameters);
    notify();
}

void F2NewsAutoDownloadConfiguration::removeSearchHeadlineListParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    if (parameters && removeFirst(m_refinableHeadlineListParameters, parameters, kSameObject)) notify();
}

void F2NewsAutoDownloadConfiguration::addNewsPage(const F2NewsPageParameters& page) {
    m_newsPages.push_back(page);
    notify();
}

void F2NewsAutoDownloadConfiguration::removeNewsPage(const F2NewsPageParameters& page) {
    // Taking away a page that was not selected changes nothing and notifies nobody.
    if (removeFirst(m_newsPages, page, kSameObject)) notify();
}

void F2NewsAutoDownloadConfiguration::addNewsSection(const F2NewsSectionParameters& section) {
    m_newsSections.push_back(section);
    notify();
}

void F2NewsAutoDownloadConfiguration::removeNewsSection(const F2NewsSectionParameters& section) {
    if (removeFirst(m_newsSections, section, sameSection)) notify();
}

void F2NewsAutoDownloadConfiguration::addCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters) {
    if (!parameters) return;
    m_commandParameters.push_back(parameters);
    notify();
}

void F2NewsAutoDownloadConfiguration::removeCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters) {
    if (parameters && removeFirst(m_commandParameters, parameters, sameCommand)) notify();
}

void F2NewsAutoDownloadConfiguration::addResearchSearchParameters(const std::shared_ptr<platform::Object>& parameters) {
    if (!parameters) return;
    m_researchSearchParameters.push_back(parameters);
    notify();
}

void F2NewsAutoDownloadConfiguration::removeResearchSearchParameters(const std::shared_ptr<platform::Object>& parameters) {
    if (parameters && removeFirst(m_researchSearchParameters, parameters, kSameObject)) notify();
}

void F2NewsAutoDownloadConfiguration::addMostReadWithTimeRange(std::uint32_t timeRange) {
    m_mostReadStories.push_back(timeRange);
    notify();
}

void F2NewsAutoDownloadConfiguration::removeMostReadWithTimeRange(std::uint32_t timeRange) {
    if (removeFirst(m_mostReadStories, timeRange, kSameObject)) notify();
}

void F2NewsAutoDownloadConfiguration::addMissed() {
    // Observers are also told when the count goes from 1 to 2, although missedStories() answers
    // true before and after.
    ++m_missedStories;
    notify();
}

void F2NewsAutoDownloadConfiguration::removeMissed() {
    // Keeps the count from going below zero; at -1 a later add would bring it to 0 and leave the
    // list unselected.
    if (m_missedStories == 0) return;
    --m_missedStories;
    notify();
}

void F2NewsAutoDownloadConfiguration::addRecent() {
    ++m_recentStories;
    notify();
}

void F2NewsAutoDownloadConfiguration::removeRecent() {
    if (m_recentStories == 0) return;
    --m_recentStories;
    notify();
}

std::vector<std::shared_ptr<F2NewsSearchHeadlineListParameters>> F2NewsAutoDownloadConfiguration::searchHeadlineListParameters()
    const {
    return distinct(m_refinableHeadlineListParameters, kSameObject);
}

std::vector<F2NewsPageParameters> F2NewsAutoDownloadConfiguration::newsPages() const { return distinct(m_newsPages, kSameObject); }

std::vector<F2NewsSectionParameters> F2NewsAutoDownloadConfiguration::newsSections() const {
    return distinct(m_newsSections, sameSection);
}

std::vector<std::uint32_t> F2NewsAutoDownloadConfiguration::mostReadStories() const {
    return distinct(m_mostReadStories, kSameObject);
}

std::vector<std::shared_ptr<F2NewsCommandParameters>> F2NewsAutoDownloadConfiguration::commandParameters() const {
    // Two sources that add equal commands as separate objects get one entry here, and so one
    // download.
    return distinct(m_commandParameters, sameCommand);
}

std::vector<std::shared_ptr<platform::Object>> F2NewsAutoDownloadConfiguration::researchSearchParameters() const {
    return distinct(m_researchSearchParameters, kSameObject);
}
