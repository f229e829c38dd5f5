/*
 * Builds a toolbar with "New Folder" and a counted "Delete" for editing folders. The factory fixes
 * whether modifying is allowed, build() creates the items and their taps, and updateDisplay() then
 * derives the rest from that flag and the number of selected folders. Taps are passed to the
 * delegate through a weak reference, and the toolbar itself neither deletes nor creates a folder.
 */
#include "src/mail/ui/lists/F2MessageFolderEditToolbar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toolbar.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"

using namespace platform::ui;

namespace {

// The insets leave 4 units unstretched at either end, so the button background can widen without
// distorting its edges. A missing image gives null.
std::shared_ptr<Image> folderToolbarImage(const char* name) {
    auto image = Image::named(name);
    return image ? image->stretchable({0, 4, 0, 4}) : nullptr;
}

}  // namespace

std::shared_ptr<F2MessageFolderEditToolbar> F2MessageFolderEditToolbar::toolbarWithModifyEnabled(bool modifyEnabled) {
    auto toolbar = std::make_shared<F2MessageFolderEditToolbar>(Rect{0, 0, 320, 44});
    toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Has to be set before build(), whose closing updateDisplay() reads it to choose the items.
    toolbar->modifyEnabled_ = modifyEnabled;
    toolbar->build();
    return toolbar;
}

F2MessageFolderEditToolbar::F2MessageFolderEditToolbar(const Rect& frame) : View(frame) {}

// Needs an owning shared_ptr because of shared_from_this(), which is why the factory calls it and
// the constructor does not.
void F2MessageFolderEditToolbar::build() {
    m_toolbar = Toolbar::create(bounds());
    m_toolbar->setClipsToBounds(true);
    m_toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Without a theme the toolbar keeps its default background.
    if (const auto theme = KXTheme::theme()) m_toolbar->setBackgroundImage(theme->imageForGlobalToolbar());
    addSubview(m_toolbar);
    m_deleteItem = UIBarButtonItemF2Theme::F2barButtonItemWithTitle("  Delete", {105, 28}, Image::named("msg_trashcan_icon.png"),
                                                                    folderToolbarImage("msg_btn_delete_normal_4_1_4"),
                                                                    folderToolbarImage("msg_btn_delete_pressed_4_1_4"));
    m_newFolderItem = UIBarButtonItemF2Theme::F2barButtonItemWithTitle("New Folder", {105, 28}, nullptr,
                                                                       folderToolbarImage("msg_btn_star_normal_4_1_4"),
                                                                       folderToolbarImage("msg_btn_star_pressed_4_1_4"));
    // The buttons are looked up inside the finished items, so the items must come first. Either
    // lookup may give null, which the checks below allow for.
    m_deleteButton = UIBarButtonItemF2Theme::F2insideButton(*m_deleteItem);
    m_newFolderButton = UIBarButtonItemF2Theme::F2insideButton(*m_newFolderItem);
    // The actions live in buttons that this view owns; a strong reference in them would form a
    // cycle and the toolbar would never be freed.
    std::weak_ptr<F2MessageFolderEditToolbar> weak = std::static_pointer_cast<F2MessageFolderEditToolbar>(shared_from_this());
    if (m_deleteButton) {
        m_deleteButton->setTitleColor(Color::white(1, 0.33));
        // Given separately because the visible title carries padding and, later, a count.
        m_deleteButton->setAccessibilityLabel("Delete");
        m_deleteButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            auto self = weak.lock();
            // With the toolbar or its delegate gone the tap does nothing. While the call runs, the
            // local pointer keeps the toolbar alive.
            if (auto d = self ? self->delegate() : nullptr) d->toolbarDidTapDelete(*self);
        });
    }
    if (m_newFolderButton) {
        // Set once, since "New Folder" does not depend on the selection and updateDisplay() leaves
        // its button alone.
        m_newFolderButton->setTitleColor(Color::white(0.8, 1));
        m_newFolderButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            auto self = weak.lock();
            if (auto d = self ? self->delegate() : nullptr) d->toolbarDidTapNewFolder(*self);
        });
    }
    // Brings Delete into its disabled state for a count of 0 and puts the items in the bar, which
    // is empty until now.
    updateDisplay();
}

// The count replaces the former one, so callers pass the current total and not a difference.
void F2MessageFolderEditToolbar::setNumberOfSelectedFolders(std::uint32_t count) {
    numberOfSelectedFolders_ = count;
    updateDisplay();
}

void F2MessageFolderEditToolbar::updateDisplay() {
    const auto n = numberOfSelectedFolders_;
    if (m_deleteButton) {
        // Two selected folders give "    Delete (2)", none gives "    Delete" with no number. The
        // padding is the same in both, so the word does not jump when the count appears.
        m_deleteButton->setTitle(n > 0 ? "    Delete (" + std::to_string(n) + ")" : std::string("    Delete"));
        m_deleteButton->setTitleColor(n > 0 ? Color::white(0.8, 1) : Color::white(1, 0.33));
        m_deleteButton->setEnabled(n > 0);
    }
    // The bar item is switched too, and separately, because it exists even when no inside button
    // was found.
    if (m_deleteItem) m_deleteItem->setEnabled(n > 0);
    if (!m_toolbar) return;
    // The flexible space pushes "New Folder" and "Delete" to opposite ends.
    if (modifyEnabled_) {
        m_toolbar->setItems({m_newFolderItem, BarButtonItem::createWithSystemItem(BarButtonSystemItem::FlexibleSpace), m_deleteItem});
    } else {
        // Without permission to modify, the bar stays visible but empty; the items exist and
        // follow the count, they are just not shown.
        m_toolbar->setItems({});
    }
}
