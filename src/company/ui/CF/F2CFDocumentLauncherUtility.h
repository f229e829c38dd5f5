#pragma once

#include <functional>
#include <memory>

namespace platform {
class Object;
}
namespace platform::ui {
class ViewController;
}
struct F2CFDocument;

// Opens a filing from a list, a widget or the quote: at once when it has only the filing itself,
// else after an action sheet of "View Filing", "View Redline" and "View PDF" (with "Cancel" on
// the phone). The sheet's buttons keep the launcher alive while it shows. Main thread.
class F2CFDocumentLauncherUtility : public std::enable_shared_from_this<F2CFDocumentLauncherUtility> {
public:
    static constexpr const char* kViewFiling = "View Filing";
    static constexpr const char* kViewRedline = "View Redline";
    static constexpr const char* kViewPdf = "View PDF";

    // The performer (held weakly) runs the segues: a screen or a widget.
    static std::shared_ptr<F2CFDocumentLauncherUtility> create(const std::shared_ptr<platform::ui::ViewController>& seguePerformer);
    explicit F2CFDocumentLauncherUtility(const std::shared_ptr<platform::ui::ViewController>& seguePerformer)
        : seguePerformer_(seguePerformer) {}

    // `sender` is the view the pad's sheet points at (the row's cell), or none.
    void launchDocumentViewerForCFDocument(const F2CFDocument& document, const std::shared_ptr<platform::Object>& sender,
                                           std::function<void()> cancelCallback = {});

private:
    void open(const F2CFDocument& document, int type);
    std::weak_ptr<platform::ui::ViewController> seguePerformer_;
};
