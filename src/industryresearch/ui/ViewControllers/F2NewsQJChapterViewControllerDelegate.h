#pragma once

#include <string>

class F2NewsQJChapterViewController;

// The story container of a chapter viewer: told when the chapter cannot be had, so that it shows
// the story in its ordinary viewer.
class F2NewsQJChapterViewControllerDelegate {
public:
    virtual ~F2NewsQJChapterViewControllerDelegate() = default;
    virtual void qjChapterViewControllerDidFailToRetrieveChaptersForStoryWithStoryId(F2NewsQJChapterViewController& viewer,
                                                                                     const std::string& storyID) = 0;
};
