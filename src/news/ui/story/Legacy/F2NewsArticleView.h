#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

namespace F2::News {
class NewsArticleResponse;
}
namespace platform::ui {
class WebView;
}
class F2NewsOldArticleCommand;
class F2UserContext;

// One pending page load of an article view. Every article view of the process loads through one
// first-in, first-out queue: one page load runs at a time, the next starts when it completes or
// is cancelled. A running load that has not completed after kTimeout seconds (platform clock) is
// completed with a warning, so a page that never ends cannot block every later article view.
class F2NewsArticleViewRequest : public std::enable_shared_from_this<F2NewsArticleViewRequest> {
public:
    enum State { Waiting = 0, Running = 1, Done = 2 };
    static constexpr double kTimeout = 30;

    static std::shared_ptr<F2NewsArticleViewRequest> queueRequestWithBlock(std::function<void()> block);
    static void startNextFromQueue();
    // The requests not yet done, the running one first.
    static std::size_t queuedCount();

    explicit F2NewsArticleViewRequest(std::function<void()> block);
    ~F2NewsArticleViewRequest();

    void start();
    void complete();
    void cancel();
    State state() const { return state_; }

private:
    std::function<void()> loadBlock_;
    State state_ = Waiting;
};

// A story in the legacy reply form shown as HTML: the industry-research style sheet, the font
// size factor written into the page, the time filled in, terminal text and research codes
// removed, and the story's command links marked. Page loads take turns through the shared queue.
// Navigation: the view's own loads and the page's fragments only.
class F2NewsArticleView : public platform::ui::View, public platform::ui::WebViewDelegate {
public:
    static std::shared_ptr<F2NewsArticleView> create(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    F2NewsArticleView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsArticleView() override;

    void displayNewsArticle(std::shared_ptr<F2::News::NewsArticleResponse> article, const std::string& storyID);
    void doDisplay();
    static void updateLinks(const std::vector<std::shared_ptr<F2NewsOldArticleCommand>>& commands, platform::ui::WebView& webView);
    void reset();

    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    const std::string& storyID() const { return storyID_; }
    float fontSizeFactor() const { return fontSizeFactor_; }
    void setFontSizeFactor(float factor) { fontSizeFactor_ = factor; }
    bool scrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool showMainContentOnly() const { return showMainContentOnly_; }
    void setShowMainContentOnly(bool only) { showMainContentOnly_ = only; }
    void setDelegate(std::weak_ptr<platform::ui::WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    const std::vector<std::shared_ptr<F2NewsOldArticleCommand>>& commands() const { return commands_; }
    const std::shared_ptr<F2NewsArticleViewRequest>& request() const { return request_; }

    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;

private:
    void dropRequest();

    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<F2::News::NewsArticleResponse> article_;
    std::string storyID_;
    std::shared_ptr<F2NewsArticleViewRequest> request_;
    std::vector<std::shared_ptr<F2NewsOldArticleCommand>> commands_;
    std::weak_ptr<platform::ui::WebViewDelegate> delegate_;
    std::weak_ptr<F2UserContext> userContext_;
    float fontSizeFactor_ = 1.0f;
    bool scrollEnabled_ = true;
    bool showMainContentOnly_ = false;
};
