#pragma once

#include "src/research/ui/Widgets/F2ResearchHeadlineListLoader.h"

// The last viewed security's loader: never downloaded offline, and without parameters (no equity)
// it fails at once with "Unsupported security type".
class F2ResearchCurrentCompanyHeadlineListLoader : public F2ResearchHeadlineListLoader {
public:
    F2ResearchCurrentCompanyHeadlineListLoader(std::shared_ptr<F2ResearchProvider> provider, std::shared_ptr<F2NewsSearchParameters> parameters)
        : F2ResearchHeadlineListLoader(std::move(provider), std::move(parameters)) {
        setJoinsAutoDownload(false);
    }
};
