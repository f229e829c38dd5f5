/*
 * Stores and returns a node's container, holding its view weakly and its node as a plain pointer.
 */
#include "src/datagrid/gridview/F2AccessibilityProtocol.h"

#include "platform/ui/View.h"

F2AccessibilityItem F2AccessibilityProtocol::accessibilityContainer() const {
    // Once the view is destroyed, lock() yields null here.
    return F2AccessibilityItem{containerView_.lock(), containerNode_};
}

void F2AccessibilityProtocol::setAccessibilityContainer(const F2AccessibilityItem& container) {
    containerView_ = container.view;
    containerNode_ = container.node;
}
