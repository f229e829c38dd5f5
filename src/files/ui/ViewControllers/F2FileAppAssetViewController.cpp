/*
 * Shows one uploaded photo as a centred image and offers two actions on it: attaching it to a
 * message and, on the pad, hiding the master pane. `create` builds both bar buttons,
 * `viewDidAppear` puts the image and the buttons on screen, and `resizeImageView` works out the
 * frame again after each layout pass. The asset may be missing; then neither sending nor an
 * upload's deletion has any effect here. The app stack is held weakly and serves to open the
 * message and to empty the detail pane.
 */
#include "src/files/ui/ViewControllers/F2FileAppAssetViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/upload/F2FileUploadAssetRepresentation.h"

namespace ui = platform::ui;

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::shared_ptr<ui::Image> frameworkImage(const char* name) {
    const auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

}  // namespace

std::shared_ptr<F2FileAppAssetViewController> F2FileAppAssetViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2FileUploadAssetRepresentation>& upload,
    const std::shared_ptr<F2AppStackController>& appStack) {
    auto screen = std::make_shared<F2FileAppAssetViewController>(userContext, upload ? upload->assetRepresentation() : std::nullopt,
                                                                 appStack);
    // The buttons are made here and not in the constructor, because their handlers need a weak
    // pointer, which exists only once make_shared has returned. A strong capture would let the
    // screen and its own buttons keep each other alive.
    std::weak_ptr<F2FileAppAssetViewController> weak = screen;
    screen->mOpenButton = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Action, [weak](ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->openButtonWasPressed();
    });
    screen->mOpenButton->setAccessibilityLabel("Action");
    screen->mFullScreenBarButton = ui::BarButtonItem::createWithImage(
        frameworkImage("full_screen_icon_normal.png"), ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
            if (const auto self = weak.lock()) self->fullScreenButtonWasPressed();
        });
    screen->mFullScreenBarButton->setAccessibilityLabel("Full Screen");
    return screen;
}

F2FileAppAssetViewController::F2FileAppAssetViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                           std::optional<platform::assets::Asset> asset,
                                                           std::weak_ptr<F2AppStackController> appStack)
    : F2ViewController(userContext), mAsset(std::move(asset)), mDelegateAppStack(std::move(appStack)) {
    setTitle(mAsset ? mAsset->fileName : std::string("Photo"));
    // The image is made once; a photo that cannot be read leaves the view empty.
    std::shared_ptr<ui::Image> image;
    if (mAsset) image = ui::Image::fromFile(mAsset->path);
    mImageView = ui::ImageView::create(image);
    mImageView->setFrame({});
    // Without an image both sizes stay 0, and resizeImageView then returns before it would divide
    // by the width.
    if (image) {
        mOriginalWidth = image->size().width;
        mOriginalHeight = image->size().height;
    }
}

void F2FileAppAssetViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // This method runs again whenever the screen comes back, so the image view is added only while
    // it has no parent.
    if (!mImageView->superview()) view()->addSubview(mImageView);
    if (isPad()) {
        navigationItem()->setRightBarButtonItem(mFullScreenBarButton);
        navigationItem()->setLeftBarButtonItem(mOpenButton);
    } else {
        navigationItem()->setRightBarButtonItem(mOpenButton);
    }
    resizeImageView();
}

void F2FileAppAssetViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    resizeImageView();
}

void F2FileAppAssetViewController::resizeImageView() {
    if (mOriginalWidth <= 0) return;
    const auto bounds = view()->bounds();
    // A 1200 by 800 photo in a 600 by 1000 view gets width 600 and height 600 * 800 / 1200 = 400,
    // placed at x 0 and y 300. A photo 200 wide keeps its 200, since min takes the smaller value.
    const double width = std::min(bounds.size.width, mOriginalWidth);
    const double height = width * mOriginalHeight / mOriginalWidth;
    mImageView->setFrame({{bounds.size.width / 2 - width / 2, bounds.size.height / 2 - height / 2}, {width, height}});
}

void F2FileAppAssetViewController::fullScreenButtonWasPressed() {
    const auto item = stackItem();
    if (!item) return;
    // The new mode is derived from the stack item and not from the stored flag, so a press still
    // flips the real state if the master pane was shown or hidden elsewhere.
    mFullScreenMode = !item->hidesMasterView();
    item->setHidesMasterView(mFullScreenMode);
    mFullScreenBarButton->setImage(frameworkImage(mFullScreenMode ? "shrink_screen_icon_normal.png" : "full_screen_icon_normal.png"));
}

void F2FileAppAssetViewController::openButtonWasPressed() {
    auto sheet = F2ActionSheet::create("");
    std::weak_ptr<F2FileAppAssetViewController> weak = sharedAs<F2FileAppAssetViewController>();
    sheet->addButtonWithTitle("Attach to message", [weak] {
        if (const auto self = weak.lock()) self->sendFileButtonWasPressed();
    });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->present(mOpenButton);
}

void F2FileAppAssetViewController::sendFileButtonWasPressed() {
    if (!mAsset) return;
    const auto segue = F2MessageSegue::composeUsingDefaultMessageManagerWithRecipient(nullptr, std::nullopt, std::nullopt, nullptr,
                                                                                     mAsset->url, false, mAsset->fileName, {});
    if (!segue) return;
    // The stack given at creation goes first; the user context performs the segue when that stack
    // is gone or was never given.
    if (const auto stack = mDelegateAppStack.lock()) {
        stack->performSegue(segue, true);
    } else if (const auto context = userContext()) {
        context->performSegue(segue, true);
    }
}

void F2FileAppAssetViewController::uploadDeleted(const F2FileUploadDocument& upload) {
    // Uploads are matched by URL, so deleting a different upload leaves this photo open.
    if (!mAsset || upload.url() != mAsset->url) return;
    if (const auto stack = mDelegateAppStack.lock()) stack->setViewController(nullptr, 1, false);
}
