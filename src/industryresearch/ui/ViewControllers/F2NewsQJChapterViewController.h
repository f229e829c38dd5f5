#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/Legacy/QJFetcherDelegate.h"
#include "src/industryresearch/ui/Legacy/PagedViewDelegate.h"
#include "src/industryresearch/ui/Legacy/QJBitViewDelegate.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"
#include "src/news/ui/story/ActionItems/F2NewsStoryActionItems.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui
class F2NewsProvider;
class F2NewsQJChapterViewControllerDelegate;
class F2NewsStory;
class F2NewsStoryFontSizeAdjusterComponent;
class PagedView;
class QJBit;
class QJChapter;
class QJFetcher;

// The news app's viewer of an industry-research story on the pad: the story's chapter, one
// exhibit per page ("Exhibit 2 of 7"), opened on the story's own exhibit. Each page loads its
// exhibit's story and picture as it is built; an exhibit is marked read once it is on screen with
// its story. A chapter that cannot be had goes back to the delegate (the container shows the
// story as usual), or without one shows " This article is currently unavailable.". The action bar
// holds the story screens' send (following the exhibit on screen once its story has come),
// bookmark (the chapter's story) and font size (every exhibit, on the current page). Main thread.
class F2NewsQJChapterViewController : public F2ViewController,
                                      public QJFetcherDelegate,
                                      public PagedViewDelegate,
                                      public QJBitViewDelegate,
                                      public F2NewsStoryAdjustFontSizeActionItemDelegate,
                                      public F2NewsActionItemSeguePerformer,
                                      public F2NewsViewControllerPresenter {
public:
    static constexpr const char* kLoadingTitle = "QJ";
    static constexpr const char* kUnavailableText = " This article is currently unavailable.";

    static std::shared_ptr<F2NewsQJChapterViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::shared_ptr<F2NewsStory> newsStory,
                                                                 std::shared_ptr<F2NewsProvider> newsProvider);
    F2NewsQJChapterViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsStory> newsStory,
                                  std::shared_ptr<F2NewsProvider> newsProvider);
    ~F2NewsQJChapterViewController() override;

    void setDelegate(std::weak_ptr<F2NewsQJChapterViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2NewsStory>& newsStory() const { return m_newsStory; }
    const std::shared_ptr<QJChapter>& chapter() const { return m_chapter; }
    const std::shared_ptr<PagedView>& pagedView() const { return m_pagedView; }
    const std::shared_ptr<platform::ui::Label>& errorMessage() const { return m_errorMessage; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    // The story font size factor every exhibit is shown with.
    float fontSizeFactor() const;
    const std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent>& fontSizeAdjusterComponent() const { return m_fontSizeAdjusterComponent; }
    const std::shared_ptr<F2NewsStorySendStoryActionItem>& sendArticleActionItem() const { return m_sendArticleActionItem; }
    const std::shared_ptr<F2ActionItem>& bookmarkArticleActionItem() const { return m_bookmarkArticleActionItem; }
    const std::shared_ptr<F2NewsStoryAdjustFontSizeActionItem>& adjustFontSizeActionItem() const { return m_adjustFontSizeActionItem; }

    void fetchChapterForNewsStory(const F2NewsStory& story);
    void goToPage(long index);
    void refreshBits();
    void reset();
    void considerMarkingAsRead(const std::shared_ptr<QJBit>& bit);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

    void chapterForStoryIDReady(const std::shared_ptr<F2QJChapter>& chapter, const std::optional<std::string>& storyID) override;
    void newsArticleResponseForStoryIDReady(const std::shared_ptr<NewsArticleResponse>& response, const std::string& storyID) override;
    void newsImageResponseForImageIDReady(const std::shared_ptr<F2::News::NewsImageResponse>& response, std::int32_t imageID) override;
    void newsImageDownloadDidFailForImageID(std::int32_t imageID) override;
    void requestDidFailWithConnectionErrorForStoryId(const std::optional<std::string>& storyID) override;

    long numberOfPages() override;
    std::shared_ptr<platform::ui::View> viewForPageIndex(long index) override;
    std::optional<std::string> labelForPageIndex(long index) override;
    void pageDidUnload(const std::shared_ptr<platform::ui::View>& view, long index) override;
    void pageDidChangeToPage(const std::shared_ptr<platform::ui::View>& view, long index) override;
    void bitViewImageTapped(QJBitView& view) override;
    // The pages are built again with the new factor, on the current page.
    void didUpdateFontSizeFactor(float factor) override;
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;

private:
    void updatePagedViewControlInset();

    std::shared_ptr<F2NewsStory> m_newsStory;
    std::shared_ptr<F2NewsProvider> m_newsProvider;
    std::weak_ptr<F2NewsQJChapterViewControllerDelegate> m_delegate;
    std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> m_fontSizeAdjusterComponent;
    std::shared_ptr<QJFetcher> m_qjFetcher;
    std::string m_storyIDForLastRequestedChapter;
    std::shared_ptr<QJChapter> m_chapter;
    std::shared_ptr<PagedView> m_pagedView;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<platform::ui::Label> m_errorMessage;
    std::shared_ptr<F2NewsStorySendStoryActionItem> m_sendArticleActionItem;
    std::shared_ptr<F2ActionItem> m_bookmarkArticleActionItem;
    std::shared_ptr<F2NewsStoryAdjustFontSizeActionItem> m_adjustFontSizeActionItem;
};
