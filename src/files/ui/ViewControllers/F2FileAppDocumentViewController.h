#pragma once

#include <memory>

#include "src/files/ui/ViewControllers/F2CloudTableUploadDeletedDelegate.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"

class F2AppStackController;

// The File app's document viewer: the shared viewer with, on the pad, the open menu's button on
// the left and a full-screen toggle on the right that hides the app's master pane. Opened from the
// root screen's uploads it keeps that app stack and closes when its upload is deleted there.
class F2FileAppDocumentViewController : public F2DocumentViewController, public F2CloudTableUploadDeletedDelegate {
public:
    // None when the document has no local path. Without an app stack nothing closes the viewer.
    static std::shared_ptr<F2FileAppDocumentViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                   const std::shared_ptr<KXAResearchManager>& researchManager,
                                                                   const std::shared_ptr<KXAResearchDocument>& document,
                                                                   const std::weak_ptr<KXAResearchDocumentObserver>& documentObserver,
                                                                   const std::shared_ptr<F2AppStackController>& appStack);
    F2FileAppDocumentViewController(const std::shared_ptr<F2UserContext>& userContext,
                                    const std::shared_ptr<KXAResearchManager>& researchManager,
                                    const std::shared_ptr<KXAResearchDocument>& document, std::weak_ptr<F2AppStackController> appStack);

    void configureBarButtonItems() override;
    void fullScreenButtonWasPressed();
    void uploadDeleted(const F2FileUploadDocument& upload) override;
    const std::shared_ptr<platform::ui::BarButtonItem>& fullScreenButton() const { return mFullScreenBarButton; }

private:
    std::shared_ptr<platform::ui::BarButtonItem> mFullScreenBarButton;
    std::weak_ptr<F2AppStackController> mDelegateAppStack;
};
