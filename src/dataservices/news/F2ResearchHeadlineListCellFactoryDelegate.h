#pragma once

#include <string>

// Whether a report's check box is checked (the research list keeps the checked document ids).
class F2ResearchHeadlineListCellFactoryDelegate {
public:
    virtual ~F2ResearchHeadlineListCellFactoryDelegate() = default;
    virtual bool shouldCheckArticleWithId(const std::string& documentId) = 0;
};
