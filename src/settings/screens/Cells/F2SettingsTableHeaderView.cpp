/*
 * Creates the section header from its layout file and picks out the label that the screen fills
 * in.
 */
#include "src/settings/screens/Cells/F2SettingsTableHeaderView.h"

#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"

std::shared_ptr<F2SettingsTableHeaderView> F2SettingsTableHeaderView::headerView() {
    // The layout's root can become this class only if the class is registered before load(); the
    // static initialiser does that once, on the first call.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass(kLayoutName, [](const platform::ui::Rect& frame) {
            return std::make_shared<F2SettingsTableHeaderView>(frame);
        });
        return true;
    }();
    (void)registered;
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    if (!bundle || !bundle->pathForResource(std::string(kLayoutName) + ".layout.json")) return nullptr;
    auto layout = platform::ui::LayoutFile::load(kLayoutName, *bundle);
    auto view = std::dynamic_pointer_cast<F2SettingsTableHeaderView>(layout.rootView());
    if (!view) return nullptr;
    // A missing outlet, or one that is not a Label, leaves textLabel() null although the view is
    // returned.
    view->m_textLabel = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("textLabel"));
    return view;
}

F2SettingsTableHeaderView::F2SettingsTableHeaderView(const platform::ui::Rect& frame) : View(frame) {}
