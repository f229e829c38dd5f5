#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}
class F2AppStackController;
class F2FileAppDocumentViewController;
class F2UserContext;
class KXAResearchDocument;
class KXAResearchDocumentObserver;

// Opens a downloaded document of the File app's lists in the File app's document viewer: on the
// pad as the only screen beside the list, on the phone pushed over it. Nothing opens for a
// document without a local file. With `keepsAppStack` the viewer keeps the app stack, so that
// deleting its upload on the root screen closes it.
class F2FileDocumentViewerSupport {
public:
    F2FileDocumentViewerSupport() = delete;
    // `from` pushes the viewer when there is no app stack (the file picker's own navigation).
    static std::shared_ptr<F2FileAppDocumentViewController> pushDocumentViewer(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAResearchDocument>& document,
        const std::weak_ptr<KXAResearchDocumentObserver>& observer, const std::shared_ptr<F2AppStackController>& appStack,
        const std::shared_ptr<platform::ui::ViewController>& from, bool keepsAppStack = false);
};
