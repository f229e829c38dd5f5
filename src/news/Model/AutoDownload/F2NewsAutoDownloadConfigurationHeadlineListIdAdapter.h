#pragma once

#include <memory>

class F2NewsAutoDownloadConfiguration;
class F2NewsHeadlineListId;
class F2NewsHeadlineListIdParser;

// Adds and removes a list named by its headline list id: sections, pages and commands change the
// selection; other kinds change nothing; an id the parser does not recognise is logged.
class F2NewsAutoDownloadConfigurationHeadlineListIdAdapter {
public:
    static std::shared_ptr<F2NewsAutoDownloadConfigurationHeadlineListIdAdapter> create(
        std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration) {
        return std::make_shared<F2NewsAutoDownloadConfigurationHeadlineListIdAdapter>(std::move(configuration));
    }
    explicit F2NewsAutoDownloadConfigurationHeadlineListIdAdapter(std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration);
    ~F2NewsAutoDownloadConfigurationHeadlineListIdAdapter();

    void addHeadlineListId(const F2NewsHeadlineListId& headlineListId);
    void removeHeadlineListId(const F2NewsHeadlineListId& headlineListId);

    const std::shared_ptr<F2NewsAutoDownloadConfiguration>& autoDownloadConfiguration() const { return m_autoDownloadConfiguration; }

private:
    void apply(const F2NewsHeadlineListId& headlineListId, bool add);

    std::shared_ptr<F2NewsAutoDownloadConfiguration> m_autoDownloadConfiguration;
    std::unique_ptr<F2NewsHeadlineListIdParser> m_headlineListParser;
};
