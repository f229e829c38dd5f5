/*
 * Builds five themed buttons once and then picks which of them the inner toolbar shows. The
 * setters in this file store their value and call updateDisplay(), which derives titles, colours,
 * enabled state and the item list from the stored fields alone, so their order does not matter.
 * Taps go the other way: each button calls one delegate method through a weak reference to the
 * toolbar, and the toolbar changes none of its own state in response.
 */
#include "src/mail/ui/lists/F2MessageEditToolbar.h"

#include <cstdio>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toolbar.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"

using namespace platform::ui;

namespace {

// The caps become the insets {0, caps, 0, caps}, so a cap of 4 keeps 4 units unstretched at both
// ends. An image that fails to load stays null, and one without caps is returned as loaded.
std::shared_ptr<Image> editToolbarImage(const char* name, double caps) {
    auto image = Image::named(name);
    return image && caps > 0 ? image->stretchable({0, caps, 0, caps}) : image;
}

// "Delete" with a count of 3 gives "    Delete (3)", and with 0 just "    Delete". The four
// leading spaces are part of both forms. The longest title used here, "Retract" with a ten-digit
// count, takes 24 characters, well inside the buffer.
std::string editToolbarTitle(const char* base, std::uint32_t count) {
    if (count == 0) return std::string("    ") + base;
    char text[64];
    std::snprintf(text, sizeof text, "    %s (%u)", base, count);
    return text;
}

}  // namespace

std::shared_ptr<F2MessageEditToolbar> F2MessageEditToolbar::toolbar() {
    auto toolbar = create(Rect{0, 0, 320, 44});
    toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    return toolbar;
}

// The object must already be owned by a shared_ptr when build() runs, since build() calls
// shared_from_this().
std::shared_ptr<F2MessageEditToolbar> F2MessageEditToolbar::create(const Rect& frame) {
    auto toolbar = std::make_shared<F2MessageEditToolbar>(Key{}, frame);
    toolbar->build();
    return toolbar;
}

F2MessageEditToolbar::F2MessageEditToolbar(Key, const Rect& frame) : View(frame) { setClipsToBounds(true); }

// Must run once per toolbar: it adds the subview and attaches the tap actions.
void F2MessageEditToolbar::build() {
    m_toolbar = Toolbar::create(bounds());
    m_toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (const auto theme = KXTheme::theme()) m_toolbar->setBackgroundImage(theme->imageForGlobalToolbar());
    addSubview(m_toolbar);
    std::weak_ptr<F2MessageEditToolbar> weak = std::static_pointer_cast<F2MessageEditToolbar>(shared_from_this());
    // One row per button. The item and button pointers name the members to fill in, and the tap is
    // the delegate method to call.
    struct Spec {
        const char* title;
        Size size;
        const char *icon, *background, *pressed;
        double caps;
        std::shared_ptr<BarButtonItem>* item;
        std::shared_ptr<Button>* button;
        void (F2MessageEditToolbarDelegate::*tap)(F2MessageEditToolbar&);
    };
    const Spec specs[] = {
        {"  Delete", {105, 28}, "msg_trashcan_icon.png", "msg_btn_delete_normal_4_1_4", "msg_btn_delete_pressed_4_1_4", 4, &m_deleteItem,
         &m_deleteButton, &F2MessageEditToolbarDelegate::toolbarDidTapDelete},
        {"  Star", {105, 28}, "msg_star_icon.png", "msg_btn_star_normal_4_1_4", "msg_btn_star_pressed_4_1_4", 4, &m_starItem, &m_starButton,
         &F2MessageEditToolbarDelegate::toolbarDidTapStar},
        {"  Retract", {105, 28}, "zq_ic_retracted", "msg_btn_delete_normal_4_1_4", "msg_btn_delete_pressed_4_1_4", 4, &m_retractItem,
         &m_retractButton, &F2MessageEditToolbarDelegate::toolbarDidTapRetract},
        {"Cancel", {60, 28}, nullptr, "searchbar_button_cancel.png", nullptr, 6, &m_cancelItem, &m_cancelButton,
         &F2MessageEditToolbarDelegate::toolbarDidTapCancel},
        {"Edit", {60, 28}, nullptr, "searchbar_button_cancel.png", nullptr, 6, &m_editItem, &m_editButton,
         &F2MessageEditToolbarDelegate::toolbarDidTapEdit},
    };
    for (const auto& spec : specs) {
        *spec.item = UIBarButtonItemF2Theme::F2barButtonItemWithTitle(spec.title, spec.size, spec.icon ? Image::named(spec.icon) : nullptr,
                                                                     editToolbarImage(spec.background, spec.caps),
                                                                     spec.pressed ? editToolbarImage(spec.pressed, spec.caps) : nullptr);
        *spec.button = UIBarButtonItemF2Theme::F2insideButton(**spec.item);
        // An item without an inside button is still usable in the toolbar, but there is nothing to
        // label or attach a tap to.
        if (!*spec.button) continue;
        (*spec.button)->setAccessibilityLabel(spec.title[0] == ' ' ? std::string(spec.title + 2) : std::string(spec.title));
        // Copied out of the table because the action outlives this function, and a reference to
        // the local spec would dangle.
        const auto tap = spec.tap;
        (*spec.button)->addAction(ControlEvents::TouchUpInside, [weak, tap](Control&, const Event*) {
            // The locked pointer keeps the toolbar alive through the delegate call, even if the
            // delegate drops its own reference to it.
            auto self = weak.lock();
            auto d = self ? self->delegate() : nullptr;
            if (d) ((*d).*tap)(*self);
        });
    }
    for (const auto& button : {m_deleteButton, m_starButton, m_retractButton}) {
        if (button) button->setTitleColor(Color::white(1, 0.33));
    }
    // These two keep this colour for good, as updateDisplay() restyles just the three counted
    // buttons.
    for (const auto& button : {m_cancelButton, m_editButton}) {
        if (button) button->setTitleColor(Color::whiteColor());
    }
    m_numberOfSelectedMessages = m_numberOfStarrableMessages = 0;
    // Replaces the initial titles with the counted form and fills the toolbar for the default
    // modes, which show no items.
    updateDisplay();
}

// The two counts are independent. With 3 selected and 1 starrable the titles read "Delete (3)",
// "Retract (3)" and "Star (1)"; with 0 starrable, Star is disabled while the other two still work.
void F2MessageEditToolbar::setNumberOfSelectedMessages(std::uint32_t selected, std::uint32_t starrable) {
    m_numberOfSelectedMessages = selected;
    m_numberOfStarrableMessages = starrable;
    updateDisplay();
}

void F2MessageEditToolbar::setShowStarButton(bool show) {
    m_showStarButton = show;
    updateDisplay();
}

void F2MessageEditToolbar::setEditMode(bool mode) {
    m_editMode = mode;
    updateDisplay();
}

void F2MessageEditToolbar::setSearchMode(bool mode) {
    m_searchMode = mode;
    updateDisplay();
}

// Safe to call repeatedly: the state is recomputed in full and the item list replaced, not added
// to.
void F2MessageEditToolbar::updateDisplay() {
    const Color active = Color::white(0.8, 1), inactive = Color::white(1, 0.33);
    // A count of 0 dims and disables the button. The bar item is switched along with it so that
    // the two do not disagree.
    const auto apply = [&](const std::shared_ptr<Button>& button, const std::shared_ptr<BarButtonItem>& item, const char* base,
                           std::uint32_t count) {
        if (button) {
            button->setTitle(editToolbarTitle(base, count));
            button->setTitleColor(count ? active : inactive);
            button->setEnabled(count > 0);
        }
        if (item) item->setEnabled(count > 0);
    };
    apply(m_deleteButton, m_deleteItem, "Delete", m_numberOfSelectedMessages);
    apply(m_retractButton, m_retractItem, "Retract", m_numberOfSelectedMessages);
    apply(m_starButton, m_starItem, "Star", m_numberOfStarrableMessages);
    std::vector<std::shared_ptr<BarButtonItem>> items;
    // A fresh spacer for each gap, so that one item does not appear twice in the same list.
    const auto flexible = [] { return BarButtonItem::createWithSystemItem(BarButtonSystemItem::FlexibleSpace); };
    // Edit mode takes precedence over search mode. Editing with stars during a search gives
    // Delete, space, Star, space, Cancel; a search without editing gives just Edit, and neither
    // mode an empty bar.
    if (m_editMode) {
        items.push_back(m_deleteItem);
        if (m_showStarButton) {
            items.push_back(flexible());
            items.push_back(m_starItem);
        }
        if (m_showRetractButton) {
            items.push_back(flexible());
            items.push_back(m_retractItem);
        }
        if (m_searchMode) {
            items.push_back(flexible());
            items.push_back(m_cancelItem);
        }
    } else if (m_searchMode) {
        items.push_back(m_editItem);
    }
    if (m_toolbar) m_toolbar->setItems(items);
}
