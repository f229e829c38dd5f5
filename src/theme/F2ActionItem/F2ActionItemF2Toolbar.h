/*
 * Declares static factory functions, nearly all of them with one signature: a target, an action
 * and an optional maker. A screen calls the function for the action it offers and gets back a
 * shared item already bound to its target and action, so it need not know the picture or the
 * words. The functions keep no object state between them, because the class cannot be
 * instantiated. The variants that also take a title put it first and leave the order of the other
 * parameters as it is.
 */
#pragma once

#include <memory>
#include <string>

#include "src/theme/F2ActionItem/F2ActionItem.h"

// The catalogue of ready-made toolbar items for the actions that recur across the screens, so that
// every screen shows the same action with the same picture and words. Items are Automatic unless
// said otherwise (the shell's toolbar turns them into Toolbar items). Before system version 7 they
// carry state pictures from the main image set and no title; from version 7 one framework picture
// and a title. Each takes the target (held weakly) and the action for touch-up-inside, and a maker
// for items of a subclass. Main thread only.
class F2ActionItemF2Toolbar {
public:
    using Target = std::weak_ptr<const void>;
    using Action = F2ActionItem::Action;
    using Maker = F2ActionItem::Maker;

    // Members are reached as F2ActionItemF2Toolbar::name(...) only. A non-static member added here
    // could never be called, since no object can exist to call it on.
    F2ActionItemF2Toolbar() = delete;

    // The shared builder: `imageName` is a base name that takes the state suffixes "_normal",
    // "_pressed", "_disabled" and "_selected"; the accessibility label is the title.
    static std::shared_ptr<F2ActionItem> itemWithTitle(const std::string& title, const std::string& imageName,
                                                       Target target, Action action, const Maker& maker = {});

    // A std::shared_ptr to any object type converts to Target without a cast, and the conversion
    // does not raise its use count. A screen owned once still has a count of 1 after the call, so
    // the item cannot keep it alive and the caller must own it elsewhere. A raw `this` does not
    // convert: pass shared_from_this() or an equivalent, and not from a constructor, where no
    // shared_ptr owns the object yet.
    static std::shared_ptr<F2ActionItem> approveItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> refreshItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> newFolderItemTarget(Target target, Action action, const Maker& maker = {});
    // The result is typed as the base class even when the maker builds a subclass. A caller that
    // needs the subclass's own members has to downcast the pointer, for example with
    // std::dynamic_pointer_cast, and check it for null.
    static std::shared_ptr<F2ActionItem> settingsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> sortItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> composeItemTarget(Target target, Action action, const Maker& maker = {});
    // The default for `maker` belongs to this declaration. C++ does not allow it to be repeated in
    // the definition, so a changed default takes effect only in callers that are recompiled
    // against this header.
    static std::shared_ptr<F2ActionItem> addNoteItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> inviteItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> clearAlertsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> alertsInformationItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> replyItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> forwardItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> tagsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> moveItemTarget(Target target, Action action, const Maker& maker = {});
    // Functions of this shape share one function pointer type, so a screen can keep them in a
    // table and build its items in a loop. The default argument is not part of that type: a call
    // through such a pointer has to pass a maker explicitly, if only an empty `{}`.
    static std::shared_ptr<F2ActionItem> labelItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> trashItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> downloadItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> bottomItemTarget(Target target, Action action, const Maker& maker = {});
    // The name lacks the "Item" that its neighbours carry, so a text search for "ItemTarget"
    // passes over it.
    static std::shared_ptr<F2ActionItem> fileUploadTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> msgItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> msgToFromItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> locateItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> tableItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> listItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> peopleItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> tentativeItemTarget(Target target, Action action, const Maker& maker = {});
    // Target has lost the object's real type and is const. Code that locks it gets a
    // shared_ptr<const void>, or null once the object is gone, and has to cast back to exactly the
    // pointer type that was stored.
    static std::shared_ptr<F2ActionItem> historyItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> addToHomeItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> addToNewsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> zqItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> closeItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> rejectAllItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> newChatItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> signoutZqItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> moreItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> plusItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> fontItemTarget(Target target, Action action, const Maker& maker = {});
    // This and the next function have identical parameter and return types, so the compiler cannot
    // notice if the two are swapped at a call.
    static std::shared_ptr<F2ActionItem> fontIncreaseItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> fontDecreaseItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> pagerItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> searchItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> benchmarkItemTarget(Target target, Action action, const Maker& maker = {});
    // The title is the "F2Localizable" text of "Quote.PIB.toolbar_item_title" (the key without one).
    static std::shared_ptr<F2ActionItem> generatePIBItemWithTarget(Target target, Action action, const Maker& maker = {});

    // Items with their own pictures. `actionItemTarget` from version 7 and `addToCalendarItemTarget`
    // always give a plain F2ActionItem, whatever the maker.
    static std::shared_ptr<F2ActionItem> actionItemTarget(Target target, Action action, const Maker& maker = {});
    // Because the maker has no say in the type here, a std::dynamic_pointer_cast of the result to
    // a subclass gives null. Code that treats a row of items alike must not assume its own
    // subclass for this one.
    static std::shared_ptr<F2ActionItem> addToCalendarItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> sendItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> filterItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> viewOptionsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> starItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> prefItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> optionsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> dateItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> addUserItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> contactItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> gridHeatmapItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> moversItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> attachmentItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> pinItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> phoneItemTarget(Target target, Action action, const Maker& maker = {});
    // The caller has no say in the title here; viewNewsItemTitle below is the variant that takes
    // one.
    static std::shared_ptr<F2ActionItem> viewNewsItemTarget(Target target, Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> viewEVTSItemTarget(Target target, Action action, const Maker& maker = {});
    // GrayBackground items with the given title.
    static std::shared_ptr<F2ActionItem> viewNewsItemTitle(const std::string& title, Target target, Action action,
                                                           const Maker& maker = {});
    // It has a name of its own and is not an overload of viewEVTSItemTarget, so taking the address
    // of either is unambiguous. The title is a const reference, so a string literal or a temporary
    // is valid for the whole call.
    static std::shared_ptr<F2ActionItem> viewEVTSItemTitle(const std::string& title, Target target, Action action,
                                                           const Maker& maker = {});
};
