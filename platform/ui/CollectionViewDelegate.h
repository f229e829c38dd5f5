/*
 * Callbacks through which a collection view asks permission and reports events. The defaults allow
 * highlighting, selecting and deselecting, refuse the edit menu and its actions, and ignore the
 * notifications, so a delegate overrides just what it needs. Because the class extends the scroll
 * view's delegate, one object serves both roles.
 */
#pragma once

#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform::ui {

// Declarations are enough here, since the signatures take these types by reference;
// implementations include the full headers themselves.
class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// What a collection view asks and tells its delegate (also its scroll view delegate); every
// operation is optional with the platform's answers.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // The bool questions decide whether a step may happen, while the void did... calls report it
    // and cannot veto it.
    virtual bool shouldHighlight(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didHighlight(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void didUnhighlight(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual bool shouldSelect(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didSelect(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual bool shouldDeselect(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didDeselect(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    // The cell comes as a reference, so it is never null and the call hands over no ownership.
    virtual void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
    virtual void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
    // With a flow layout, kind is one of the section header or footer constants of CollectionView,
    // and the index path is item 0 of the section.
    virtual void willDisplaySupplementaryView(CollectionView& collectionView, CollectionReusableView& view,
                                              const std::string& kind, const IndexPath& indexPath) {
        (void)collectionView;
        (void)view;
        (void)kind;
        (void)indexPath;
    }
    virtual void didEndDisplayingSupplementaryView(CollectionView& collectionView, CollectionReusableView& view,
                                                   const std::string& kind, const IndexPath& indexPath) {
        (void)collectionView;
        (void)view;
        (void)kind;
        (void)indexPath;
    }
    // The edit menu of a long press on an item ("copy:", "paste:"...).
    virtual bool shouldShowMenu(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return false;
    }
    // Refuses every action by default, so a delegate that answers true to shouldShowMenu must also
    // override this to permit any, for example by comparing action with "copy:".
    virtual bool canPerformAction(CollectionView& collectionView, const std::string& action, const IndexPath& indexPath) {
        (void)collectionView;
        (void)action;
        (void)indexPath;
        return false;
    }
    virtual void performAction(CollectionView& collectionView, const std::string& action, const IndexPath& indexPath) {
        (void)collectionView;
        (void)action;
        (void)indexPath;
    }
};

}  // namespace platform::ui
