/*
 * Adapts the shared document viewer to the File app by rearranging its bar buttons on the pad and
 * by closing it when its upload is deleted. `create` is the way in: it refuses a document without
 * a path, then attaches the observer to the finished viewer. The full-screen toggle works through
 * the stack item, while closing works through the weakly held app stack, so either can be absent
 * without affecting the other.
 */
#include "src/files/ui/ViewControllers/F2FileAppDocumentViewController.h"

#include <filesystem>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/upload/F2FileUploadDocument.h"

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::Image> viewerFrameworkImage(const char* name) {
    const auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

// Compares two paths as text after normalising them, without touching the disk: "/a/./b.pdf" and
// "/a/x/../b.pdf" both become "/a/b.pdf" and match. Symbolic links are not resolved. Empty paths
// are turned away first, since two of them would otherwise count as the same file.
bool sameLocalPath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

}  // namespace

std::shared_ptr<F2FileAppDocumentViewController> F2FileAppDocumentViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAResearchManager>& researchManager,
    const std::shared_ptr<KXAResearchDocument>& document, const std::weak_ptr<KXAResearchDocumentObserver>& documentObserver,
    const std::shared_ptr<F2AppStackController>& appStack) {
    if (!document || document->fullPath().empty()) return nullptr;
    auto viewer = std::make_shared<F2FileAppDocumentViewController>(userContext, researchManager, document, appStack);
    // This class's constructor does not attach the observer, so a viewer built without `create`
    // has to be given it separately.
    viewer->startObserving(researchManager, documentObserver);
    return viewer;
}

F2FileAppDocumentViewController::F2FileAppDocumentViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                 const std::shared_ptr<KXAResearchManager>& researchManager,
                                                                 const std::shared_ptr<KXAResearchDocument>& document,
                                                                 std::weak_ptr<F2AppStackController> appStack)
    : F2DocumentViewController(userContext, researchManager, document), mDelegateAppStack(std::move(appStack)) {}

void F2FileAppDocumentViewController::configureBarButtonItems() {
    // The base viewer's system Action button runs the open menu and is the one the menu comes from.
    F2DocumentViewController::configureBarButtonItems();
    // On other devices the bar stays as the base class arranged it and mFullScreenBarButton stays
    // null, which is why the toggle checks it before changing the icon.
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) return;
    const std::weak_ptr<F2FileAppDocumentViewController> weak = sharedAs<F2FileAppDocumentViewController>();
    mFullScreenBarButton = ui::BarButtonItem::createWithImage(viewerFrameworkImage("full_screen_icon_normal.png"), ui::BarButtonItemStyle::Plain,
                                                              [weak](ui::BarButtonItem&) {
                                                                  if (const auto self = weak.lock()) self->fullScreenButtonWasPressed();
                                                              });
    mFullScreenBarButton->setAccessibilityLabel("Full Screen");
    navigationItem()->setLeftBarButtonItem(openButton());
    navigationItem()->setRightBarButtonItems({mFullScreenBarButton});
}

void F2FileAppDocumentViewController::fullScreenButtonWasPressed() {
    const auto item = stackItem();
    if (!item) return;
    // The stack item is the sole record of the state here; the icon below is chosen by reading it
    // back after the change.
    item->setHidesMasterView(!item->hidesMasterView());
    if (mFullScreenBarButton)
        mFullScreenBarButton->setImage(viewerFrameworkImage(item->hidesMasterView() ? "shrink_screen_icon_normal.png" : "full_screen_icon_normal.png"));
}

void F2FileAppDocumentViewController::uploadDeleted(const F2FileUploadDocument& upload) {
    // The upload knows its file by URL and the document by path, so the URL is first turned into a
    // local path. When that gives none, the viewer stays open.
    const auto path = F2FileUploadDocument::confinedFilePath(upload.url());
    if (!path || !document() || !sameLocalPath(*path, document()->fullPath())) return;
    if (const auto stack = mDelegateAppStack.lock()) stack->setViewController(nullptr, 1, false);
}
