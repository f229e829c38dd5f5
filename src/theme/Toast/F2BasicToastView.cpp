/*
 * Builds the toast panel from a bundled layout file and picks out its label and button by outlet
 * name.
 */
#include "src/theme/Toast/F2BasicToastView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"

std::shared_ptr<F2BasicToastView> F2BasicToastView::load() {
    // Registered before loading so that the layout can create this class; the static initialiser
    // runs only once.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass("F2BasicToastView", [](const platform::ui::Rect& frame) {
            return std::make_shared<F2BasicToastView>(frame);
        });
        return true;
    }();
    (void)registered;
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    if (!bundle || !bundle->pathForResource("F2BasicToastView.layout.json")) return nullptr;
    auto layout = platform::ui::LayoutFile::load("F2BasicToastView", *bundle);
    auto view = std::dynamic_pointer_cast<F2BasicToastView>(layout.rootView());
    if (!view) return nullptr;
    // A missing outlet, or one of another type, leaves a null pointer, which users of the view
    // must check.
    view->m_textLabel = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("textLabel"));
    view->m_closeButton = std::dynamic_pointer_cast<platform::ui::Button>(layout.outlet("closeButton"));
    return view;
}
