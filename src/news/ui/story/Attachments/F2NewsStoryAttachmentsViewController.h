#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/dataservices/news/F2DocumentDownloadControllerDelegate.h"
#include "src/dataservices/news/KXAResearchNewsStoryInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryAttachment.h"
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class BarButtonItem;
}
class F2NewsStory;
class F2NewsStoryAttachmentButton;
class F2NewsStoryAttachmentsViewPad;
class F2NewsStoryAttachmentsViewPhone;
class F2NewsStoryViewPad;

// What a document made for one of the story's attachments takes from the story.
KXAResearchNewsStoryInfo newsStoryResearchInfo(const F2NewsStory& story);

// The attachment controllers of a story's shown attachments (those with a document id), in story
// order; each attachment's document is entered in the research manager (not queued) when missing.
std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>> makeNewsStoryAttachmentControllers(
    const F2NewsStory& story, const std::shared_ptr<F2UserContext>& userContext,
    const std::weak_ptr<F2NewsStoryAttachmentViewControllerDelegate>& delegate);

// The phone's "News Attachments" screen, presented in its own navigation controller: one tile per
// attachment; a downloaded one opens in the document viewer pushed on that navigation controller.
// The presenting screen points `cancelButton` ("Close") at its dismissal.
class F2NewsStoryAttachmentsViewControllerPhone : public F2ViewController, public F2NewsStoryAttachmentViewControllerDelegate {
public:
    static constexpr const char* kScreenId = "kxat.screen.NewsAttachments";

    static std::shared_ptr<F2NewsStoryAttachmentsViewControllerPhone> initWithNewsStory(std::shared_ptr<F2NewsStory> story,
                                                                                        const std::shared_ptr<F2UserContext>& userContext);
    F2NewsStoryAttachmentsViewControllerPhone(std::shared_ptr<F2NewsStory> story, const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<platform::ui::BarButtonItem>& cancelButton() const { return cancelButton_; }
    const std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>>& attachmentViewControllers() const {
        return attachmentViewControllers_;
    }
    std::shared_ptr<F2NewsStoryAttachmentsViewPhone> attachmentsView() const;

    void loadView() override;
    void viewDidLoad() override;
    void openDocument(const std::shared_ptr<KXAResearchDocument>& document) override;

private:
    std::shared_ptr<F2NewsStory> story_;
    std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>> attachmentViewControllers_;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButton_;
};

// What the pad's story screen does for its attachments panel.
class F2NewsStoryAttachmentsViewControllerPadDelegate : public F2NewsStoryAttachmentViewControllerDelegate {
public:
    // The button's title, look or size changed: lay the action bar out again.
    virtual void didUpdateAttachmentButton() = 0;
    // The panel grew by `height` points (negative: shrank).
    virtual void didExpandAttachments(int height, bool animated) = 0;
};

// The pad's attachments panel above the story: tiles of the attachments downloaded or failed as a
// type nothing here shows, and the action-bar button that sums the rest up and downloads every
// attachment not yet downloaded (retrying failed ones). Redrawn on any attachment's state change.
class F2NewsStoryAttachmentsViewControllerPad : public platform::ui::ViewController,
                                                public F2NewsStoryAttachmentViewControllerDelegate,
                                                public F2DocumentDownloadControllerDelegate {
public:
    static std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2NewsStoryAttachmentsViewControllerPad(const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsStoryAttachmentsViewControllerPad() override;

    std::shared_ptr<F2NewsStoryAttachmentsViewPad> attachmentsView();
    const std::shared_ptr<F2NewsStoryAttachmentButton>& attachmentsButton() const { return attachmentsButton_; }
    const std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>>& attachmentViewControllers() const {
        return attachmentViewControllers_;
    }
    void setDelegate(std::weak_ptr<F2NewsStoryAttachmentsViewControllerPadDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    void setupWithArticleModel(std::shared_ptr<F2NewsStory> story);
    void updateAttachmentsViewStateAnimated(bool animated);
    void downloadButtonTapped();
    bool allDownloaded() const;
    bool isDownloading() const;
    static bool documentDownloaded(const KXAResearchDocument& document);

    void documentControllerDidChangeState(F2DocumentDownloadController& controller) override;
    void openDocument(const std::shared_ptr<KXAResearchDocument>& document) override;

private:
    void registerDocumentsObserver();
    void unregisterDocumentsObserver();

    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2NewsStory> articleModel_;
    std::vector<F2NewsStoryAttachment> attachments_;
    std::vector<F2NewsStoryAttachment> shownAttachments_;  // one per controller
    std::vector<std::shared_ptr<F2NewsStoryAttachmentViewController>> attachmentViewControllers_;
    std::shared_ptr<F2NewsStoryAttachmentButton> attachmentsButton_;
    std::weak_ptr<F2NewsStoryAttachmentsViewControllerPadDelegate> delegate_;
    bool observing_ = false;
};

// What the HTML and plain-text story screens do with their attachments.
namespace news_story_attachments {

// Phone: the attachments list presented over `screen` in a navigation controller of its own;
// "Close" runs `close` (the screen dismisses it).
std::shared_ptr<F2NewsStoryAttachmentsViewControllerPhone> presentList(F2ViewController& screen, std::shared_ptr<F2NewsStory> story,
                                                                       std::function<void()> close);
// Pad, when the screen's view is made: the panel's controller becomes the screen's child, its view
// the story view's attachments area, set up with the story; its button is the left action item.
void installPanel(F2ViewController& screen, F2NewsStoryViewPad& view, const std::shared_ptr<F2NewsStoryAttachmentsViewControllerPad>& panel,
                  std::shared_ptr<F2NewsStory> story);
// Pad: the story view laid out again and the story moved down by the panel's growth, never above
// the top of the panel.
void panelDidExpand(F2NewsStoryViewPad& view, int height, bool animated);
// Pad: the action bar laid out again.
void buttonDidUpdate(F2ViewController& screen);
// Pad: the document viewer pushed on the app stack (detail context).
void openDocument(F2ViewController& screen, const std::shared_ptr<KXAResearchDocument>& document);

}  // namespace news_story_attachments
