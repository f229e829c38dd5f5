/*
 * Declares the screen for stories read from a web address, its phone and pad forms, and the
 * delegate that hears about failed loads. Callers get a screen from the static factory method, set
 * a delegate on it and let the view life cycle do the rest. The base class holds the state and the
 * web view callbacks, while the two subclasses differ only in where the buttons go and, on the
 * pad, in the view they create.
 */
#pragma once

#include <memory>

#include "platform/foundation/Url.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ActionItem;
// Named ahead of its definition because the delegate interface below takes a reference to it.
class F2NewsExternalWebStoryViewController;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryView;

// Told when a web story's page fails to load.
class F2NewsExternalWebStoryViewControllerDelegate {
public:
    virtual ~F2NewsExternalWebStoryViewControllerDelegate() = default;
    // The story is the one the screen was created with, and it can be null if none was given then.
    virtual void externalWebStoryViewControllerDidFailToLoadStory(F2NewsExternalWebStoryViewController& screen,
                                                                  const std::shared_ptr<F2NewsStory>& story) = 0;
};

// A story shown from its web address in the story view, visible while it loads, with the story's
// send and bookmark items (phone toolbar, pad action bar). Only web addresses (http, https) and
// the page's fragments load.
class F2NewsExternalWebStoryViewController : public F2ViewController,
                                             public platform::ui::WebViewDelegate,
                                             public F2NewsActionItemSeguePerformer,
                                             public F2NewsViewControllerPresenter {
public:
    // Set by the constructor as the accessibility layer identifier, so anything that looks the
    // screen up by that identifier depends on this exact text.
    static constexpr const char* kScreenId = "kxat.screen.NewsExternalWebStory";

    static std::shared_ptr<F2NewsExternalWebStoryViewController> externalWebStoryViewControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const platform::Url& url, std::shared_ptr<F2NewsStory> story,
        std::shared_ptr<F2NewsProvider> provider);
    // Public so that make_shared and the inherited subclass constructors can use it. Prefer the
    // factory method above, which also configures the buttons.
    F2NewsExternalWebStoryViewController(const std::shared_ptr<F2UserContext>& userContext, platform::Url url,
                                         std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsProvider> provider);

    // The screen keeps only a weak reference, so the caller must own the delegate for as long as
    // it wants to be told.
    void setDelegate(std::weak_ptr<F2NewsExternalWebStoryViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // This is the address the screen was opened with; it does not follow later navigation inside
    // the page.
    const platform::Url& url() const { return url_; }
    std::shared_ptr<F2NewsStoryView> storyView() const;

    void loadView() override;
    void viewDidLoad() override;
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;
    // The roles the story's items act through: this screen performs and presents.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;

protected:
    // An override has to call the base version before it touches the action items, since that is
    // where they are created.
    virtual void configureButtons();
    // Called by loadView, which installs the result as the screen's view, so it must not return
    // null.
    virtual std::shared_ptr<F2NewsStoryView> createStoryView();

    platform::Url url_;
    std::shared_ptr<F2NewsStory> newsStory_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::weak_ptr<F2NewsExternalWebStoryViewControllerDelegate> delegate_;
    // Both items stay null until configureButtons has run.
    std::shared_ptr<F2ActionItem> sendStoryActionItem_;
    std::shared_ptr<F2ActionItem> bookmarkActionItem_;
};

// Puts the send and bookmark items in the toolbar at the foot of the stack item.
class F2NewsExternalWebStoryViewControllerPhone : public F2NewsExternalWebStoryViewController {
public:
    using F2NewsExternalWebStoryViewController::F2NewsExternalWebStoryViewController;

protected:
    void configureButtons() override;
};

// Puts the items on the right of the action bar, which it also makes visible.
class F2NewsExternalWebStoryViewControllerPad : public F2NewsExternalWebStoryViewController {
public:
    using F2NewsExternalWebStoryViewController::F2NewsExternalWebStoryViewController;

protected:
    void configureButtons() override;
    std::shared_ptr<F2NewsStoryView> createStoryView() override;
};
