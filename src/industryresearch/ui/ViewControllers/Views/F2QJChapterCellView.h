#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/Legacy/QJFetcherDelegate.h"
#include "src/industryresearch/ui/Legacy/PagedViewDelegate.h"
#include "src/industryresearch/ui/Legacy/QJBitViewDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class ActivityIndicatorView;
class TableView;
}  // namespace platform::ui
class F2QJChapter;
class F2QJChapterCellView;
class F2QJOfflineDataProvider;
class F2UserContext;
class PagedView;
class QJChapter;
class QJFetcher;

// Told when a bit's story page of a chapter cell has loaded (the table redraws for its height).
class F2QJChapterCellViewDelegate {
public:
    virtual ~F2QJChapterCellViewDelegate() = default;
    virtual void qjDownloadCompleteForChapterCellView(F2QJChapterCellView& cell) = 0;
};

// One research chapter as a row of bits paged sideways (bit views in widget mode), loading each
// page's story and exhibit as it is shown and dropping them when it unloads. A tap acts as the
// selection of the cell's row in the screen that shows it. 196 points unless the current bit has
// no exhibit and its page says how tall it is. The page control hides with fewer than two bits.
class F2QJChapterCellView : public F2TableViewCell,
                            public QJFetcherDelegate,
                            public QJBitViewDelegate,
                            public PagedViewDelegate {
public:
    static constexpr float kDefaultHeight = 196;
    static constexpr float kInitialFontSizeFactor = 0.8f;

    static std::shared_ptr<F2QJChapterCellView> create(const std::shared_ptr<F2UserContext>& userContext,
                                                       const std::shared_ptr<platform::ui::TableView>& tableView,
                                                       std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider);
    using F2TableViewCell::F2TableViewCell;
    ~F2QJChapterCellView() override;

    static float defaultHeight() { return kDefaultHeight; }
    // A chapter without bits leaves what is shown.
    void setChapter(const std::shared_ptr<F2QJChapter>& chapter);
    // The story id of the bit on show; none past the bits.
    std::optional<std::string> currentSUID() const;
    bool hasImage() const;
    float optimumHeight() const;
    void goToPage(long index);
    void refreshBits();
    void changeFontSizeToSize(int size);
    void reset();
    void updatePagedViewControlInset();

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    void setDelegate(std::weak_ptr<F2QJChapterCellViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<PagedView>& pagedView() const { return m_pagedView; }
    const std::shared_ptr<QJChapter>& chapter() const { return m_chapter; }
    float fontSizeFactor() const { return m_fontSizeFactor; }

    long numberOfPages() override;
    std::shared_ptr<platform::ui::View> viewForPageIndex(long index) override;
    std::optional<std::string> labelForPageIndex(long index) override;
    void pageDidUnload(const std::shared_ptr<platform::ui::View>& view, long index) override;

    void chapterForStoryIDReady(const std::shared_ptr<F2QJChapter>& chapter, const std::optional<std::string>& storyID) override;
    void newsArticleResponseForStoryIDReady(const std::shared_ptr<NewsArticleResponse>& response, const std::string& storyID) override;
    void newsImageResponseForImageIDReady(const std::shared_ptr<F2::News::NewsImageResponse>& response, std::int32_t imageID) override;
    void newsImageDownloadDidFailForImageID(std::int32_t imageID) override;
    void viewDidFinishLoading(QJBitView& view) override;

private:
    void legacyChapterUpdated();
    void singleTapGestureCaptured();

    std::shared_ptr<PagedView> m_pagedView;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::string m_storyIDForLastRequestedChapter;
    float m_fontSizeFactor = kInitialFontSizeFactor;
    std::string m_title;
    std::weak_ptr<F2QJChapterCellViewDelegate> m_delegate;
    std::weak_ptr<platform::ui::TableView> m_tableView;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<QJFetcher> m_qjFetcher;
    std::shared_ptr<QJChapter> m_chapter;
};
