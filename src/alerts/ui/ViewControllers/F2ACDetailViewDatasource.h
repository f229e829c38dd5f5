#pragma once

#include <memory>

#include "platform/foundation/Object.h"

namespace DurirUzidido::DataLayer {
class Alert;
}
class F2AlertDetailContainer;
class F2AlertDetailViewController;

// How the alert detail container and the detail screens reach the alert list: the current alert,
// its detail screen, paging, stars and the interacted mark.
class F2ACDetailViewDatasource {
public:
    using Alert = DurirUzidido::DataLayer::Alert;
    virtual ~F2ACDetailViewDatasource() = default;
    virtual bool isInDeveloperMode() = 0;
    // Flips the alert's starred mark; the new state.
    virtual bool toggleStarForAlert(Alert& alert) = 0;
    virtual void setInteractedForAlert(Alert& alert) = 0;
    // The current alert, or null for none.
    virtual const Alert* alert() = 0;
    // Neither the container nor the detail screens set the current alert or its screen: the list
    // decides both itself, so it takes neither and they do nothing by default.
    virtual void setAlert(const Alert* alert) { (void)alert; }
    // None while a pushed alert's content is on its way, or for an alert of no known application.
    virtual std::shared_ptr<F2AlertDetailViewController> detailViewController() = 0;
    virtual void setDetailViewController(const std::shared_ptr<F2AlertDetailViewController>& detail) { (void)detail; }
    virtual bool hasNext() = 0;
    virtual bool hasPrev() = 0;
    virtual void gotoNext() = 0;
    virtual void gotoPrev() = 0;
};

// Told by the container of its closing, its Star item and its Add to Calendar item.
class F2ACDetailViewDelegate {
public:
    virtual ~F2ACDetailViewDelegate() = default;
    // The container went away (phone).
    virtual void dismissed() {}
    // "Done" (tablet).
    virtual void requestDismiss(F2AlertDetailContainer& container) { (void)container; }
    virtual void setStarred(bool starred) { (void)starred; }
    virtual void addToCalendar(const std::shared_ptr<platform::Object>& sender) { (void)sender; }
};
