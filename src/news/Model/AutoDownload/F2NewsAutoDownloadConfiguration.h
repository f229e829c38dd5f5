#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/NewsEntities/F2NewsSectionParameters.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsCommandParameters;
class F2NewsSearchHeadlineListParameters;

class F2NewsAutoDownloadConfiguration;

// Told after every change of the selection.
class F2NewsAutoDownloadConfigurationObserver {
public:
    virtual ~F2NewsAutoDownloadConfigurationObserver() = default;
    virtual void configurationDidChangeItems(F2NewsAutoDownloadConfiguration& configuration) = 0;
};

// The headline lists the scheduled download fetches, by kind, kept in memory and rebuilt at every
// start by their sources (the De Ruzaru Ruzi page, the news widgets). Each source adds its own
// occurrence and a removal takes one away, so a list selected twice stays until both sources
// let go. Readers give the distinct items (copies). Search and research parameters match by
// identity, pages by id and custom flag, sections by id and content type, commands by value.
// Main thread only.
class F2NewsAutoDownloadConfiguration {
public:
    static std::shared_ptr<F2NewsAutoDownloadConfiguration> create() {
        return std::make_shared<F2NewsAutoDownloadConfiguration>();
    }

    void addSearchHeadlineListParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters);
    void removeSearchHeadlineListParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters);
    void addNewsPage(const F2NewsPageParameters& page);
    void removeNewsPage(const F2NewsPageParameters& page);
    void addNewsSection(const F2NewsSectionParameters& section);
    void removeNewsSection(const F2NewsSectionParameters& section);
    void addCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters);
    void removeCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters);
    void addResearchSearchParameters(const std::shared_ptr<platform::Object>& parameters);
    void removeResearchSearchParameters(const std::shared_ptr<platform::Object>& parameters);
    void addMostReadWithTimeRange(std::uint32_t timeRange);
    void removeMostReadWithTimeRange(std::uint32_t timeRange);
    void addMissed();
    void removeMissed();
    void addRecent();
    void removeRecent();

    std::vector<std::shared_ptr<F2NewsSearchHeadlineListParameters>> searchHeadlineListParameters() const;
    std::vector<F2NewsPageParameters> newsPages() const;
    std::vector<F2NewsSectionParameters> newsSections() const;
    std::vector<std::uint32_t> mostReadStories() const;
    bool missedStories() const { return m_missedStories > 0; }
    bool recentStories() const { return m_recentStories > 0; }
    std::vector<std::shared_ptr<F2NewsCommandParameters>> commandParameters() const;
    std::vector<std::shared_ptr<platform::Object>> researchSearchParameters() const;

    F2Observers& observers() { return m_observers; }

private:
    void notify();

    std::vector<std::shared_ptr<F2NewsSearchHeadlineListParameters>> m_refinableHeadlineListParameters;
    std::vector<F2NewsPageParameters> m_newsPages;
    std::vector<F2NewsSectionParameters> m_newsSections;
    std::vector<std::uint32_t> m_mostReadStories;
    int m_missedStories = 0;  // occurrences of "Missed"
    int m_recentStories = 0;  // occurrences of "Recent"
    std::vector<std::shared_ptr<F2NewsCommandParameters>> m_commandParameters;
    std::vector<std::shared_ptr<platform::Object>> m_researchSearchParameters;
    F2Observers m_observers;
};
