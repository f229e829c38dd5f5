/*
 * Translates a headline list id into an add or a remove on the configuration. Both directions
 * share one path: the parser recognises the kind of id and calls the matching block, which
 * rebuilds the parameters and applies the change. The configuration must not be null, as it is
 * dereferenced before parsing.
 */
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfigurationHeadlineListIdAdapter.h"

#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"

F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::F2NewsAutoDownloadConfigurationHeadlineListIdAdapter(
    std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration)
    : m_autoDownloadConfiguration(std::move(configuration)), m_headlineListParser(std::make_unique<F2NewsHeadlineListIdParser>()) {}

// Defined here because destroying the unique_ptr needs the complete parser type, which the header
// only declares.
F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::~F2NewsAutoDownloadConfigurationHeadlineListIdAdapter() = default;

void F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::addHeadlineListId(const F2NewsHeadlineListId& headlineListId) {
    apply(headlineListId, true);
}

void F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::removeHeadlineListId(const F2NewsHeadlineListId& headlineListId) {
    apply(headlineListId, false);
}

void F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::apply(const F2NewsHeadlineListId& headlineListId, bool add) {
    auto& configuration = *m_autoDownloadConfiguration;
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    // The blocks capture `add`, the id and the configuration by reference, so they are valid only
    // until apply returns.
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& contentType) {
        // A fresh object serves for removal too, since the configuration matches sections by their
        // values and not by identity.
        const F2NewsSectionParameters section(ticl, contentType);
        add ? configuration.addNewsSection(section) : configuration.removeNewsSection(section);
    };
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool isCustomPage) {
        const F2NewsPageParameters page(ticl, isCustomPage);
        add ? configuration.addNewsPage(page) : configuration.removeNewsPage(page);
    };
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>& parameters) {
        add ? configuration.addCommandParameters(parameters) : configuration.removeCommandParameters(parameters);
    };
    // Here the configuration stays untouched and its observers hear nothing; the warning is the
    // one trace.
    delegate.onErrorBlock = [&] {
        KXLOG_WARN(KXConsoleCategory::NEWS,
                   add ? "Failed to add to auto download headline list id: %s" : "Failed to remove to auto download headline list id: %s",
                   headlineListId.description());
    };
    m_headlineListParser->parse(headlineListId, delegate);
}
