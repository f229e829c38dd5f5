#pragma once

#include <memory>
#include <optional>

#include "platform/assets/PhotoLibrary.h"
#include "src/files/ui/ViewControllers/F2CloudTableUploadDeletedDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class BarButtonItem;
class ImageView;
}  // namespace platform::ui
class F2AppStackController;
class F2FileUploadAssetRepresentation;
class F2FileUploadDocument;

// A photo the user uploaded from the device's library: shown whole, shrunk to the view's width
// (never enlarged) and centred, with an action button whose sheet attaches it to a new message,
// and on the pad a full-screen toggle that hides the app's master pane. Main thread only.
class F2FileAppAssetViewController : public F2ViewController, public F2CloudTableUploadDeletedDelegate {
public:
    static std::shared_ptr<F2FileAppAssetViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 const std::shared_ptr<F2FileUploadAssetRepresentation>& upload,
                                                                 const std::shared_ptr<F2AppStackController>& appStack);
    F2FileAppAssetViewController(const std::shared_ptr<F2UserContext>& userContext, std::optional<platform::assets::Asset> asset,
                                 std::weak_ptr<F2AppStackController> appStack);

    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void resizeImageView();
    void fullScreenButtonWasPressed();
    void openButtonWasPressed();
    void sendFileButtonWasPressed();
    // The upload shown was deleted: the pad's detail pane empties.
    void uploadDeleted(const F2FileUploadDocument& upload) override;

    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return mImageView; }
    const std::shared_ptr<platform::ui::BarButtonItem>& openButton() const { return mOpenButton; }
    const std::shared_ptr<platform::ui::BarButtonItem>& fullScreenButton() const { return mFullScreenBarButton; }
    bool fullScreenMode() const { return mFullScreenMode; }
    const std::optional<platform::assets::Asset>& asset() const { return mAsset; }

private:
    std::optional<platform::assets::Asset> mAsset;
    std::shared_ptr<platform::ui::ImageView> mImageView;
    double mOriginalWidth = 0;
    double mOriginalHeight = 0;
    std::shared_ptr<platform::ui::BarButtonItem> mFullScreenBarButton;
    std::shared_ptr<platform::ui::BarButtonItem> mOpenButton;
    bool mFullScreenMode = false;
    std::weak_ptr<F2AppStackController> mDelegateAppStack;
};
