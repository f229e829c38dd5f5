#pragma once

#include <memory>

#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"

class F2NewsSearchParameters;
class F2ResearchProvider;

// Loads a research widget's reports: every load asks the provider anew (forced), and the answer
// becomes a one-section headline model. A search widget's parameters join the offline download
// while the widget is on the home screen. Without parameters (a last viewed security that is no
// equity) nothing is asked: the load fails at once ("Unsupported security type", 0). Main thread.
class F2ResearchHeadlineListLoader : public F2NewsHeadlineListModelLoader {
public:
    static constexpr const char* kUnsupportedDomain = "Unsupported security type";

    static std::shared_ptr<F2ResearchHeadlineListLoader> initWithResearchProvider(std::shared_ptr<F2ResearchProvider> provider,
                                                                                 std::shared_ptr<F2NewsSearchParameters> parameters);
    F2ResearchHeadlineListLoader(std::shared_ptr<F2ResearchProvider> provider, std::shared_ptr<F2NewsSearchParameters> parameters);

    const std::shared_ptr<F2NewsSearchParameters>& searchParameters() const { return searchParameters_; }
    void setSearchParameters(std::shared_ptr<F2NewsSearchParameters> parameters) { searchParameters_ = std::move(parameters); }
    const std::shared_ptr<F2ResearchProvider>& researchProvider() const { return researchProvider_; }
    // A last viewed security's list follows the user around and is never downloaded offline.
    bool joinsAutoDownload() const { return joinsAutoDownload_; }
    void setJoinsAutoDownload(bool joins) { joinsAutoDownload_ = joins; }

    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;
    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;

private:
    std::shared_ptr<F2ResearchProvider> researchProvider_;
    std::shared_ptr<F2NewsSearchParameters> searchParameters_;
    bool joinsAutoDownload_ = true;
};
