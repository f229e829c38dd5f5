/*
 * Builds ready-made bar buttons, giving each its pictures, texts and the caller's action for
 * touch-up-inside. The news and events buttons use the gray style; the others start as automatic
 * items. The system's major version is checked while a button is being built, and where the look
 * depends on it, items below 7 rely on pictures for their states, while later ones add a drawn
 * title. Simple buttons go through itemWithTitle, which derives the picture names from one base
 * name; those that need other pictures set them by hand, normal and highlighted before
 * setFlatSelection, which reads them back. An accessibility label set by labelled replaces an
 * earlier one.
 */
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

#include <utility>

#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using Image = std::shared_ptr<platform::ui::Image>;
using Item = std::shared_ptr<F2ActionItem>;

namespace {

// The application's own image set.
Image f2ToolbarMain(const std::string& name) { return platform::ui::Image::named(name); }

// The framework's resource bundle.
Image f2ToolbarKit(const std::string& name) {
    // A missing bundle gives null instead of failing; the item then has no picture but keeps its
    // action and any title, and prefferedSize accepts a null icon.
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

// Builders ask this once while making an item, and nothing here changes the item's pictures
// afterwards.
bool f2ToolbarBeforeFlat() { return F2DeviceSystemMajorVersion() < 7; }

Item automatic(F2ActionItemF2Toolbar::Target target, F2ActionItemF2Toolbar::Action action,
               const F2ActionItemF2Toolbar::Maker& maker) {
    // Takes over both target and action, so a builder must not use them again after this call. The
    // target has to be alive at this point, otherwise itemWithStyle registers the action for the
    // responder chain.
    return F2ActionItem::itemWithStyle(F2ActionItemStyleAutomatic, std::move(target), std::move(action), maker);
}

// Changes the given item and hands the same one back, so that a builder can wrap its result. It
// must run after itemWithTitle, which sets the title as the label; the later call wins.
Item labelled(Item item, const char* label) {
    item->setAccessibilityLabel(label);
    return item;
}

// Pictures for normal, highlighted, selected and selected + highlighted (null: left unset).
void setStateImages(F2ActionItem& item, Image normal, Image highlighted, Image selected, Image selectedHighlighted) {
    // The normal picture is passed on even when null, while a null for another state skips its
    // setter. A picture that cannot be found is thus never registered for those states.
    item.setNormalImage(std::move(normal));
    if (highlighted) item.setHighlightedImage(std::move(highlighted));
    if (selected) item.setSelectedImage(std::move(selected));
    if (selectedHighlighted) item.setSelectedHighlightedImage(std::move(selectedHighlighted));
}

// From version 7 the selected state shows the pressed picture and selected + highlighted the normal one.
void setFlatSelection(F2ActionItem& item) {
    // Reads the item's own pictures, so both must be set before this call; a picture changed later
    // is not followed. Selecting an item thus looks like pressing it, and pressing a selected item
    // looks like releasing it, without any further artwork.
    item.setSelectedImage(item.highlightedImage());
    item.setSelectedHighlightedImage(item.normalImage());
}

}  // namespace

// `imageName` is a base name with neither state nor extension: "global_toolbar_btn_sort" becomes
// "global_toolbar_btn_sort_normal" and so on. Builders whose files are not named this way cannot
// use this method and set their pictures themselves.
Item F2ActionItemF2Toolbar::itemWithTitle(const std::string& title, const std::string& imageName, Target target,
                                          Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        // Four separate pictures must exist in the application's set, as no title is drawn in this
        // branch. `title` then serves only as the accessibility label.
        item->setNormalImage(f2ToolbarMain(imageName + "_normal"));
        item->setHighlightedImage(f2ToolbarMain(imageName + "_pressed"));
        item->setDisabledImage(f2ToolbarMain(imageName + "_disabled"));
        item->setSelectedImage(f2ToolbarMain(imageName + "_selected"));
    } else {
        // Only the normal picture is looked up here, under the same base name but in the
        // framework's bundle, so a new button needs its artwork in both places to show on either
        // side of version 7.
        item->setNormalImage(f2ToolbarKit(imageName + "_normal"));
        item->setTitle(title);
    }
    // Set in both branches, because below version 7 it is the only text that names the button.
    // Builders that want other wording replace it through labelled.
    item->setAccessibilityLabel(title);
    return item;
}

Item F2ActionItemF2Toolbar::generatePIBItemWithTarget(Target target, Action action, const Maker& maker) {
    // The text is looked up in the "F2Localizable" table, so the accessibility label is localized
    // together with the drawn title. The other builders here pass fixed texts or the caller's
    // title.
    return itemWithTitle(KXCustomLocalizedStringWithTable("Quote.PIB.toolbar_item_title", "F2Localizable"),
                         "global_toolbar_btn_pib", std::move(target), std::move(action), maker);
}

Item F2ActionItemF2Toolbar::actionItemTarget(Target target, Action action, const Maker& maker) {
    // Each branch moves the target and the action away, so only one of them may run; the return
    // keeps them apart.
    if (f2ToolbarBeforeFlat()) {
        return labelled(itemWithTitle("Send", "global_toolbar_btn_action", std::move(target), std::move(action), maker),
                        "Send");
    }
    auto item = automatic(std::move(target), std::move(action), {});
    // This file name has an extension and no state suffix, so itemWithTitle, which would append
    // "_normal" to it, does not fit.
    item->setNormalImage(f2ToolbarKit("global_toolbar_btn_share.png"));
    item->setTitle("Share");
    return labelled(item, "Action");
}

Item F2ActionItemF2Toolbar::addToCalendarItemTarget(Target target, Action action, const Maker&) {
    auto item = automatic(std::move(target), std::move(action), {});
    // This picture is taken from the application's set whatever the system version, and the title
    // is set for every version as well.
    item->setNormalImage(f2ToolbarMain("global_btn_calendar.png"));
    item->setTitle("Add to Calendar");
    return labelled(item, "Add to Calendar");
}

Item F2ActionItemF2Toolbar::sendItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    // One picture stands for all four states set below, so pressing, disabling or selecting the
    // item does not swap its picture. With no title either, the label is the only text that names
    // it.
    const auto image = f2ToolbarMain("global_toolbar_btn_message_normal.png");
    item->setNormalImage(image);
    item->setHighlightedImage(image);
    item->setDisabledImage(image);
    item->setSelectedImage(image);
    return labelled(item, "Send");
}

Item F2ActionItemF2Toolbar::filterItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        // The stroke pair stands for an item that is not selected and the other pair for a
        // selected one, each with its pressed form. The order of the arguments is normal,
        // highlighted, selected, selected + highlighted.
        setStateImages(*item, f2ToolbarMain("global_toolbar_btn_filter_stroke_normal.png"),
                       f2ToolbarMain("global_toolbar_btn_filter_stroke_pressed.png"),
                       f2ToolbarMain("global_toolbar_btn_filter_normal.png"),
                       f2ToolbarMain("global_toolbar_btn_filter_pressed.png"));
    } else {
        // The picture that means "selected" below version 7 is the normal one here; selection is
        // shown by swapping it with the pressed one instead of by a second drawing.
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_filter_normal.png"));
        item->setHighlightedImage(f2ToolbarKit("global_toolbar_btn_filter_pressed.png"));
        // Has to follow the two setters above: called earlier, it would read the item before its
        // pictures are in place.
        setFlatSelection(*item);
        item->setTitle("Filter");
    }
    return labelled(item, "Filter");
}

Item F2ActionItemF2Toolbar::viewOptionsItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        // The selected states repeat the unselected pair, so below version 7 the picture does not
        // tell whether the item is selected. Both pairs come from the framework's bundle, even for
        // these older versions.
        setStateImages(*item, f2ToolbarKit("global_toolbar_btn_view_normal.png"),
                       f2ToolbarKit("global_toolbar_btn_view_pressed.png"),
                       f2ToolbarKit("global_toolbar_btn_view_normal.png"),
                       f2ToolbarKit("global_toolbar_btn_view_pressed.png"));
    } else {
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_view.png"));
        setFlatSelection(*item);  // no pressed picture: selected falls back to the normal one
        item->setTitle("View");
    }
    // The label is longer than the drawn title "View" and is the same for all versions, so code
    // that finds the item by label needs no version check.
    return labelled(item, "View Options");
}

Item F2ActionItemF2Toolbar::starItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        // An outlined star stands for not selected and the other star for selected, each with its
        // pressed form. From version 7 the outlined pictures are not used.
        setStateImages(*item, f2ToolbarMain("global_toolbar_btn_star_outline_normal.png"),
                       f2ToolbarMain("global_toolbar_btn_star_outline_pressed.png"),
                       f2ToolbarMain("global_toolbar_btn_star_normal.png"),
                       f2ToolbarMain("global_toolbar_btn_star_pressed.png"));
    } else {
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_star_normal.png"));
        item->setHighlightedImage(f2ToolbarKit("global_toolbar_btn_star_pressed.png"));
        setFlatSelection(*item);
        item->setTitle("Star");
    }
    // Accessibility reads "Bookmark" although the drawn title is "Star"; changing one does not
    // change the other.
    return labelled(item, "Bookmark");
}

Item F2ActionItemF2Toolbar::prefItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    // The same picture serves all versions and no title is set, so the label is the only text on
    // this item.
    item->setNormalImage(f2ToolbarKit("markets_ipad_settings.png"));
    return labelled(item, "Settings");
}

Item F2ActionItemF2Toolbar::optionsItemTarget(Target target, Action action, const Maker& maker) {
    // Starts out null, so each branch must assign it before labelled uses it. The two branches are
    // needed because the picture's base name differs: "settings" below version 7, "options" from
    // then on.
    Item item;
    if (f2ToolbarBeforeFlat()) {
        item = itemWithTitle("Options", "global_toolbar_btn_settings", std::move(target), std::move(action), maker);
    } else {
        item = automatic(std::move(target), std::move(action), maker);
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_options_normal.png"));
        item->setTitle("Options");
    }
    return labelled(item, "Options");
}

Item F2ActionItemF2Toolbar::dateItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    item->setNormalImage(f2ToolbarMain("global_toolbar_calendar"));
    return labelled(item, "Settings");
}

Item F2ActionItemF2Toolbar::addUserItemTarget(Target target, Action action, const Maker& maker) {
    Item item;
    if (f2ToolbarBeforeFlat()) {
        // "Add" is never drawn, as itemWithTitle shows no title below version 7, and as a label it
        // is replaced by "Add User" at the end.
        item = itemWithTitle("Add", "global_toolbar_btn_zq_add_user", std::move(target), std::move(action), maker);
    } else {
        item = automatic(std::move(target), std::move(action), maker);
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_addcontact_normal.png"));
        item->setTitle("Add User");
    }
    return labelled(item, "Add User");
}

Item F2ActionItemF2Toolbar::contactItemTarget(Target target, Action action, const Maker& maker) {
    Item item;
    if (f2ToolbarBeforeFlat()) {
        item = itemWithTitle("Change User", "global_toolbar_btn_contact", std::move(target), std::move(action), maker);
    } else {
        item = automatic(std::move(target), std::move(action), maker);
        // Here the full file name is given, so only this one picture is registered; pressed and
        // selected pictures are not set from version 7 on.
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_contact_normal.png"));
        item->setTitle("Change User");
    }
    return labelled(item, "Change User");
}

// A two-state button: the unselected state shows the imap picture and the selected one the table
// picture. Nothing here flips the state, so the owner of the button has to call for that itself.
Item F2ActionItemF2Toolbar::gridHeatmapItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        item->setNormalImage(f2ToolbarMain("global_toolbar_imap_btns_normal.png"));
        item->setSelectedImage(f2ToolbarMain("global_toolbar_table_btns_normal.png"));
        item->setAccessibilityLabel("Grid/Heatmap");
    } else {
        item->setNormalImage(f2ToolbarKit("global_toolbar_imap_btns_normal.png"));
        item->setSelectedImage(f2ToolbarKit("global_toolbar_table_btns_normal.png"));
        // No pressed drawing exists for the selected state, so one is made from the selected
        // picture at half its opacity, matching the 0.5 alpha that the toolbar style gives the
        // title in that state. The selected picture must therefore be set first.
        item->setSelectedHighlightedImage(UIImageF2Utils::imageWithMultiplyingAlpha(item->selectedImage(), 0.5));
        item->setTitle("Heatmap");
        // The selected title is not measured when it is set; a toolbar item's width does not
        // depend on its titles in any case.
        item->setSelectedTitle("Grid");
    }
    // The identifier is the same for all versions and both states, while the drawn title changes
    // between "Heatmap" and "Grid"; code that looks the item up should rely on this one.
    item->setAccessibilityIdentifier("Grid/Heatmap");
    return item;
}

Item F2ActionItemF2Toolbar::moversItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        // One picture is shared by all four states, so below version 7 the item looks the same
        // whether the movers are shown or hidden.
        const auto image = f2ToolbarMain("global_toolbar_btn_movers_hide_normal.png");
        setStateImages(*item, image, image, image, image);
        item->setAccessibilityLabel("Show/Hide Movers");
    } else {
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_movers_normal.png"));
        item->setHighlightedImage(f2ToolbarKit("global_toolbar_btn_movers_pressed.png"));
        setFlatSelection(*item);
        // The disabled pictures follow the same swap as the enabled ones: disabled shows the
        // normal picture, disabled + selected the pressed one. A disabled item thus still tells
        // whether it is selected. Both lines read pictures set above and must stay below those
        // setters.
        item->setDisabledImage(item->normalImage());
        item->setDisabledSelectedImage(item->highlightedImage());
        item->setTitle("Show Movers");
        // Read back from the item, so it has to follow setTitle; before that, title() would give
        // an empty string. The disabled item keeps "Show Movers".
        item->setDisabledTitle(item->title());
        item->setSelectedTitle("Hide Movers");
        // Likewise depends on the selected title just set, so that a disabled, selected item still
        // reads "Hide Movers".
        item->setDisabledSelectedTitle(item->selectedTitle());
    }
    // Stays fixed while the title switches between "Show Movers" and "Hide Movers", so the item
    // can be found in either state.
    item->setAccessibilityIdentifier("Show/Hide Movers");
    return item;
}

Item F2ActionItemF2Toolbar::attachmentItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        item->setNormalImage(f2ToolbarMain("msg_ic_attachment.png"));
        item->setHighlightedImage(f2ToolbarMain("msg_ic_attachment_pressed.png"));
    } else {
        item->setNormalImage(f2ToolbarKit("msg_ic_attachment_normal.png"));
        item->setHighlightedImage(f2ToolbarKit("msg_ic_attachment_pressed.png"));
        item->setTitle("Attachments");
    }
    // Runs for all versions here, where the other builders call it only from version 7: each
    // branch above sets a normal and a pressed picture, and the selected states are made from
    // those two.
    setFlatSelection(*item);
    return item;
}

Item F2ActionItemF2Toolbar::pinItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    if (f2ToolbarBeforeFlat()) {
        // The "pin" pair stands for not selected and the "pinned" pair for selected. Within each
        // pair the file ending in "_selected" is the pressed form, not the selected state.
        setStateImages(*item, f2ToolbarMain("global_toolbar_btn_pin_normal.png"),
                       f2ToolbarMain("global_toolbar_btn_pin_selected.png"),
                       f2ToolbarMain("global_toolbar_btn_pinned_normal.png"),
                       f2ToolbarMain("global_toolbar_btn_pinned_selected.png"));
        item->setAccessibilityLabel("Pin");
    } else {
        item->setNormalImage(f2ToolbarKit("global_toolbar_btn_pin_normal.png"));
        item->setHighlightedImage(f2ToolbarKit("global_toolbar_btn_pin_pressed.png"));
        setFlatSelection(*item);
        item->setTitle("Pin");
        // The title names what a touch would do next, so it turns to "Unpin" once the item is
        // selected; the identifier below stays "Pin" in both states.
        item->setSelectedTitle("Unpin");
    }
    item->setAccessibilityIdentifier("Pin");
    return item;
}

Item F2ActionItemF2Toolbar::phoneItemTarget(Target target, Action action, const Maker& maker) {
    auto item = automatic(std::move(target), std::move(action), maker);
    item->setNormalImage(f2ToolbarMain("global_btn_phone.png"));
    // Looked up once and used for three states: a pressed or selected item looks just like a
    // disabled one.
    const auto disabled = f2ToolbarMain("global_btn_phone_disabled.png");
    item->setHighlightedImage(disabled);
    item->setDisabledImage(disabled);
    item->setSelectedImage(disabled);
    return labelled(item, "Call");
}

// The gray style draws the title on all versions, unlike itemWithTitle, so the caller's text is
// visible below version 7 too. The title also decides the width: a text of 40 with an icon of 20
// gives 40 + 20 + 30 = 90.
Item F2ActionItemF2Toolbar::viewNewsItemTitle(const std::string& title, Target target, Action action,
                                              const Maker& maker) {
    auto item = F2ActionItem::itemWithStyle(F2ActionItemStyleGrayBackground, std::move(target), std::move(action), maker);
    item->setNormalImage(f2ToolbarBeforeFlat() ? f2ToolbarMain("ticker_news_icon.png")
                                               : f2ToolbarKit("global_toolbar_btn_news_normal.png"));
    // Fixed on purpose of lookup and reading: the label stays "News" whatever title the caller
    // passes.
    item->setAccessibilityLabel("News");
    item->setTitle(title);
    return item;
}

Item F2ActionItemF2Toolbar::viewNewsItemTarget(Target target, Action action, const Maker& maker) {
    return viewNewsItemTitle("News", std::move(target), std::move(action), maker);
}

Item F2ActionItemF2Toolbar::viewEVTSItemTitle(const std::string& title, Target target, Action action,
                                              const Maker& maker) {
    auto item = F2ActionItem::itemWithStyle(F2ActionItemStyleGrayBackground, std::move(target), std::move(action), maker);
    // Title and picture may be set in either order, because both setters measure the item again;
    // the size after the second one counts both.
    item->setTitle(title);
    item->setAccessibilityLabel("Events");
    item->setNormalImage(f2ToolbarMain("global_toolbar_calendar"));
    return item;
}

Item F2ActionItemF2Toolbar::viewEVTSItemTarget(Target target, Action action, const Maker& maker) {
    // Passes the default title; style, picture and label are decided in viewEVTSItemTitle, so a
    // change there reaches both builders.
    return viewEVTSItemTitle("Events", std::move(target), std::move(action), maker);
}

// Items of the shared builder.

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::approveItemTarget(Target target, Action action, const Maker& maker) {
    // The first text serves as label on all versions and as drawn title from version 7; the second
    // is a base name to which itemWithTitle adds the state. The plain builders below follow the
    // same pattern.
    return itemWithTitle("Approve All", "global_toolbar_btn_approve", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::refreshItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Refresh", "global_toolbar_btn_refresh", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::newFolderItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("New Folder", "global_toolbar_btn_newfolder", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::settingsItemTarget(Target target, Action action, const Maker& maker) {
    // optionsItemTarget uses the same base name below version 7, so new artwork under it changes
    // both buttons there.
    return itemWithTitle("Settings", "global_toolbar_btn_settings", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::sortItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Sort", "global_toolbar_btn_sort", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::composeItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Compose", "global_toolbar_btn_compose", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::addNoteItemTarget(Target target, Action action, const Maker& maker) {
    // Shares its pictures with composeItemTarget; only the text sets the two buttons apart.
    return itemWithTitle("Add Note", "global_toolbar_btn_compose", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::inviteItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Invite", "global_toolbar_btn_invite", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::clearAlertsItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Clear Alerts", "global_toolbar_btn_clear_alerts", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::alertsInformationItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Info", "global_navbar_info_btn", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::replyItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Reply", "global_toolbar_btn_reply", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::forwardItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Forward", "global_toolbar_btn_forward", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::tagsItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Tags", "global_toolbar_btn_tag", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::moveItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Move", "global_toolbar_btn_move", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::labelItemTarget(Target target, Action action, const Maker& maker) {
    // Uses the same pictures as tagsItemTarget, so the two differ by their text alone.
    return itemWithTitle("Label", "global_toolbar_btn_tag", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::trashItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Trash", "global_toolbar_btn_trash", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::downloadItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Download", "global_toolbar_btn_download", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::bottomItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Bottom", "", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::fileUploadTarget(Target target, Action action, const Maker& maker) {
    // The drawn title is short to suit a toolbar; labelled then replaces the "Upload" label that
    // itemWithTitle set with the fuller wording.
    return labelled(itemWithTitle("Upload", "global_toolbar_btn_upload", std::move(target), std::move(action), maker), "Upload to File Manager");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::msgItemTarget(Target target, Action action, const Maker& maker) {
    // Accessibility gets the whole word, while the drawn title keeps the short form.
    return labelled(itemWithTitle("MSG", "global_toolbar_btn_message", std::move(target), std::move(action), maker), "Message");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::msgToFromItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("To/From", "global_toolbar_btn_msg_to_from", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::locateItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Locate", "global_toolbar_btn_location", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::tableItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("List", "global_toolbar_btn_list", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::listItemTarget(Target target, Action action, const Maker& maker) {
    // Gives the same title and pictures as tableItemTarget; a change meant for both has to be made
    // in both places.
    return itemWithTitle("List", "global_toolbar_btn_list", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::peopleItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Contacts", "global_toolbar_btn_people", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::tentativeItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Tentative", "global_toolbar_btn_tentative", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::historyItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("History", "global_toolbar_btn_history", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::addToHomeItemTarget(Target target, Action action, const Maker& maker) {
    // addToNewsItemTarget and plusItemTarget also draw "Add", so this label is what tells the
    // button apart by text.
    return labelled(itemWithTitle("Add", "global_toolbar_btn_addtohome", std::move(target), std::move(action), maker), "Add To Home");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::addToNewsItemTarget(Target target, Action action, const Maker& maker) {
    return labelled(itemWithTitle("Add", "global_toolbar_btn_add_to_my_mobile_news", std::move(target), std::move(action), maker), "Add To De Ruzaru Ruzi");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::zqItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("ZQ", "global_toolbar_btn_zq", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::closeItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Close", "global_toolbar_btn_zq_close", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::rejectAllItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Reject All", "global_toolbar_btn_reject", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::newChatItemTarget(Target target, Action action, const Maker& maker) {
    // "New" alone does not say what is created, so the label names it; it is also the only text
    // below version 7, where the title is not drawn.
    return labelled(itemWithTitle("New", "global_toolbar_btn_zq_newchat", std::move(target), std::move(action), maker), "New Chat");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::signoutZqItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Sign Out", "global_toolbar_btn_zq_signout", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::moreItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("More", "global_toolbar_btn_more", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::plusItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Add", "global_toolbar_btn_plus", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::fontItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Font", "global_toolbar_btn_font_resizer", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::fontIncreaseItemTarget(Target target, Action action, const Maker& maker) {
    // The fuller label matters because "Increase" does not say what grows; fontDecreaseItemTarget
    // mirrors this with its own picture and label.
    return labelled(itemWithTitle("Increase", "global_toolbar_btn_Aplus", std::move(target), std::move(action), maker), "Increase Font Size");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::fontDecreaseItemTarget(Target target, Action action, const Maker& maker) {
    return labelled(itemWithTitle("Decrease", "global_toolbar_btn_Aminus", std::move(target), std::move(action), maker), "Decrease Font Size");
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::pagerItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Benchmark", "global_toolbar_btn_pager", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::searchItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Search", "global_toolbar_btn_search", std::move(target), std::move(action), maker);
}

std::shared_ptr<F2ActionItem> F2ActionItemF2Toolbar::benchmarkItemTarget(Target target, Action action, const Maker& maker) {
    return itemWithTitle("Benchmark", "global_toolbar_btn_benchmark", std::move(target), std::move(action), maker);
}
