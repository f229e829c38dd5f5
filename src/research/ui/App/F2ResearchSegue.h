#pragma once

#include <memory>

class F2NewsSavedSearch;
class F2Segue;

// The segues of the research app: the list in the detail column of its split stack.
class F2ResearchSegue {
public:
    F2ResearchSegue() = delete;

    static std::shared_ptr<F2Segue> segue();
    // Fills a stack that is not set up yet with the default research list; returning to the app
    // keeps the list the user left.
    static std::shared_ptr<F2Segue> launchSegue();
    // Always replaces the detail column with the list of that search (none: the default search).
    static std::shared_ptr<F2Segue> segueWithSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch);
};
