/*
 * Makes the phone toast's view from its layout file and connects the named outlets to the view's
 * public fields, giving null when the layout is absent or its root is another class.
 */
#include "src/files/ui/ViewControllers/F2FileToastNotificationPhone.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutFile.h"

std::shared_ptr<F2FileToastNotificationPhone> F2FileToastNotificationPhone::load() {
    // Registers the class once, at the first call and before the layout is read, so that the
    // layout can create this type by name.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass("F2FileToastNotificationPhone", [](const platform::ui::Rect& frame) {
            return std::make_shared<F2FileToastNotificationPhone>(frame);
        });
        return true;
    }();
    (void)registered;
    const auto bundle = platform::Bundle::main();
    // Tested before loading, so a missing layout gives the caller null.
    if (!bundle.pathForResource("F2FileToastNotificationPhone.layout.json")) return nullptr;
    auto layout = platform::ui::LayoutFile::load("F2FileToastNotificationPhone", bundle);
    auto view = std::dynamic_pointer_cast<F2FileToastNotificationPhone>(layout.rootView());
    if (!view) return nullptr;
    view->backgroundView = layout.outlet("backgroundView");
    // An outlet of another type casts to null, so users of these fields must test them.
    view->nameLabel = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("nameLabel"));
    view->bodyTextLabel = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("bodyTextLabel"));
    view->toastButton = std::dynamic_pointer_cast<platform::ui::Button>(layout.outlet("toastButton"));
    view->closeButton = std::dynamic_pointer_cast<platform::ui::Button>(layout.outlet("closeButton"));
    if (view->backgroundView) view->backgroundView->layer()->setCornerRadius(5);
    return view;
}
