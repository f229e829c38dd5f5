/*
 * Declares the plain text story screen as a shared base with a phone and a pad subclass. The base
 * owns the story, the loading and the link handling, and leaves three protected hooks for the
 * view, the action items and the orientation. Screens are meant to come from the static factory,
 * which chooses the subclass and fills the members that the constructor leaves null.
 */
#pragma once

#include <memory>

#include "platform/ui/WebViewDelegate.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentsViewController.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"
#include "src/shell/F2ViewController/F2ViewController.h"

// Forward declarations are enough here, because the header only holds these types through
// shared_ptr; the .cpp includes the full headers it needs.
class F2ActionItem;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryComponentFactory;
class F2NewsStoryDataFetcher;
class F2NewsStoryLinkActionComponent;
class F2NewsStoryView;

// A story without HTML shown from its plain body: the text escaped into a page that keeps its
// line breaks and whose web addresses are links, in the story view. Taps go to the link actions;
// what they do not take loads only as a fragment of the page itself. Send and bookmark (and the
// attachments, when the story has some) on the phone's toolbar or the pad's action bar; no font
// size, no inline pictures.
class F2NewsPlainTextStoryViewController : public F2ViewController,
                                           public platform::ui::WebViewDelegate,
                                           public F2NewsActionItemSeguePerformer,
                                           public F2NewsViewControllerPresenter {
public:
    // Set by the constructor as the accessibility layer id, so whatever finds the screen by that
    // id depends on this exact text.
    static constexpr const char* kScreenId = "kxat.screen.NewsPlainTextStory";

    // The story and the factory must not be null, as both are used without a check. The data
    // fetcher may be null; the constructor then makes one from the provider.
    static std::shared_ptr<F2NewsPlainTextStoryViewController> plainTextStoryViewControllerWithNewsStory(
        std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher, const std::shared_ptr<F2UserContext>& userContext);

    // Public so that make_shared can call it, and inherited by both subclasses. It leaves the link
    // component and the action items null.
    F2NewsPlainTextStoryViewController(std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory,
                                       std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher,
                                       const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsPlainTextStoryViewController() override;

    const std::shared_ptr<F2NewsStory>& newsStory() const { return newsStory_; }
    // Null before the view is loaded.
    std::shared_ptr<F2NewsStoryView> storyView() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // Returning false stops the web view from loading the address, also when the link component
    // has already handled it.
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;
    // The roles the story's items act through: this screen performs and presents.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;

protected:
    // Called once by each loadView and must not return null, since the result is used straight
    // away.
    virtual std::shared_ptr<F2NewsStoryView> createStoryView();
    // Runs more than once, from the factory and again from viewDidLoad, so an override must
    // replace the bar contents and not add to them. It can also run before there is a stack item.
    virtual void configureActionItems() {}
    // Does nothing unless overridden. The phone hides its toolbar here, while the pad keeps this
    // version and its bar stays as it is.
    virtual void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) { (void)orientation; }

    // Dereferenced without a check when the page is built and when the phone lists its items, so
    // it has to be set for the life of the screen.
    std::shared_ptr<F2NewsStory> newsStory_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher_;
    // Used by the static factory to make the link component, right after construction.
    std::shared_ptr<F2NewsStoryComponentFactory> componentFactory_;
    // Null until the static factory sets it; shouldStartLoad checks for that and falls through to
    // the fragment test.
    std::shared_ptr<F2NewsStoryLinkActionComponent> linkActionComponent_;
    std::shared_ptr<F2ActionItem> sendStoryActionItem_;
    std::shared_ptr<F2ActionItem> bookmarkActionItem_;
    // Created on both idioms, but only the phone puts it into a bar, and only when the story has
    // attachments.
    std::shared_ptr<F2ActionItem> attachmentActionItem_;
};

// Puts the actions into the bottom toolbar, hides that toolbar in landscape, and opens the
// attachments as a list presented over the screen.
class F2NewsPlainTextStoryViewControllerPhone : public F2NewsPlainTextStoryViewController {
public:
    using F2NewsPlainTextStoryViewController::F2NewsPlainTextStoryViewController;

    const std::shared_ptr<F2ActionItem>& attachmentActionItem() const { return attachmentActionItem_; }
    void openAttachmentsButtonPressed();
    void didCancelAttachmentView();

protected:
    void configureActionItems() override;
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) override;
};

// Puts the actions into the action bar and keeps the attachments in a panel inside the story view.
// It is the panel's delegate, so button changes, height changes and opened documents come back to
// it and are passed on to the shared attachment functions.
class F2NewsPlainTextStoryViewControllerPad : public F2NewsPlainTextStoryViewController,
                                             public F2NewsStoryAttachmentsViewControllerPadDelegate {
public:
    using F2NewsPlainTextStoryViewController::F2NewsPlainTextStoryViewController;

    // Null until loadView has run.
    const std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad>& attachmentsViewController() const { return attachmentsViewController_; }
    void loadView() override;
    void didUpdateAttachmentButton() override;
    void didExpandAttachments(int height, bool animated) override;
    void openDocument(const std::shared_ptr<KXAResearchDocument>& document) override;

protected:
    std::shared_ptr<F2NewsStoryView> createStoryView() override;
    void configureActionItems() override;

private:
    std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad> attachmentsViewController_;
};
