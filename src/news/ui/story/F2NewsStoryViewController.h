#pragma once

#include <memory>
#include <vector>

#include "platform/ui/WebViewDelegate.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentsViewController.h"
#include "src/news/ui/story/Component/F2NewsStoryParser.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ActionItem;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryAdjustFontSizeActionItem;
class F2NewsStoryComponentFactory;
class F2NewsStoryDataFetcher;
class F2NewsStoryFontSizeAdjusterComponent;
class F2NewsStoryLinkActionComponent;
class F2NewsStoryLinkUpdaterComponent;
class F2NewsStoryPageHandler;
class F2NewsStoryView;
struct F2NewsStoryImage;
struct F2NewsStoryVideo;

// One loaded story shown as its prepared HTML in the web view stand-in: the page is prepared and
// loaded with the bundle's resource folder as its base; once loaded it gets the font size, fades
// in, has its links made live and its pictures and videos filled in. Taps go to the link
// actions; what they do not take loads only when it is a fragment of the page itself, anything
// else is refused. The phone puts send, bookmark, font size (a page with the story script) and
// attachments in the toolbar; the pad puts send, bookmark and font size in the action bar.
class F2NewsStoryViewController : public F2ViewController,
                                  public platform::ui::WebViewDelegate,
                                  public F2NewsStoryParserObserver,
                                  public F2NewsActionItemSeguePerformer,
                                  public F2NewsViewControllerPresenter {
public:
    static constexpr const char* kScreenId = "kxat.screen.NewsStory";

    // The phone or pad screen for this device.
    static std::shared_ptr<F2NewsStoryViewController> storyViewControllerWithNewsStory(
        std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher, const std::shared_ptr<F2UserContext>& userContext);

    F2NewsStoryViewController(std::shared_ptr<F2NewsStory> story, std::shared_ptr<F2NewsStoryComponentFactory> factory,
                              std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher,
                              const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsStoryViewController() override;

    const std::shared_ptr<F2NewsStory>& newsStory() const { return newsStory_; }
    bool hasKestrolanJavascript() const { return hasKestrolanJavascript_; }
    const std::vector<F2NewsEncodedImage>& encodedImages() const { return encodedImages_; }
    const std::vector<F2NewsVideoDescription>& videoDescriptions() const { return videoDescriptions_; }
    std::shared_ptr<F2NewsStoryView> storyView() const;
    const std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent>& fontSizeAdjusterComponent() const { return fontSizeAdjusterComponent_; }

    void updateStoryWithEncodedImage(const F2NewsEncodedImage& image, const F2NewsStoryImage& storyImage);
    void updateStoryWithVideoDescription(const F2NewsVideoDescription& description, const F2NewsStoryVideo& video);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didFinishParsing(F2NewsStoryParser& parser) override;
    // The roles the story's items act through: this screen performs and presents.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;

protected:
    virtual std::shared_ptr<F2NewsStoryView> createStoryView();
    virtual void configureActionItems() {}
    virtual void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) { (void)orientation; }
    void makeCommonActionItems();
    void loadStoryImages();

    std::shared_ptr<F2NewsStory> newsStory_;
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::shared_ptr<F2NewsStoryDataFetcher> dataFetcher_;
    std::shared_ptr<F2NewsStoryComponentFactory> componentFactory_;
    std::shared_ptr<F2NewsStoryLinkUpdaterComponent> linkUpdaterComponent_;
    std::shared_ptr<F2NewsStoryFontSizeAdjusterComponent> fontSizeAdjusterComponent_;
    std::shared_ptr<F2NewsStoryLinkActionComponent> linkActionComponent_;
    std::shared_ptr<F2NewsStoryParser> newsStoryParser_;
    std::shared_ptr<F2NewsStoryPageHandler> pageHandler_;
    bool hasKestrolanJavascript_ = false;
    std::vector<F2NewsEncodedImage> encodedImages_;
    std::vector<F2NewsVideoDescription> videoDescriptions_;
    std::shared_ptr<F2ActionItem> sendStoryActionItem_;
    std::shared_ptr<F2ActionItem> bookmarkActionItem_;
    std::shared_ptr<F2NewsStoryAdjustFontSizeActionItem> fontSizeActionItem_;
};

class F2NewsStoryViewControllerPhone : public F2NewsStoryViewController {
public:
    using F2NewsStoryViewController::F2NewsStoryViewController;
    const std::shared_ptr<F2ActionItem>& attachmentActionItem() const { return attachmentActionItem_; }
    // The story's attachments list, presented in a navigation controller of its own.
    void openAttachmentsButtonPressed();
    void didCancelAttachmentView();

protected:
    void configureActionItems() override;
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) override;

private:
    std::shared_ptr<F2ActionItem> attachmentActionItem_;
};

class F2NewsStoryViewControllerPad : public F2NewsStoryViewController, public F2NewsStoryAttachmentsViewControllerPadDelegate {
public:
    using F2NewsStoryViewController::F2NewsStoryViewController;

    // Made with the view: the attachments panel above the story and its action-bar button.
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
