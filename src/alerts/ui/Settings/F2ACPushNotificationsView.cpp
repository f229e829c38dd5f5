/*
 * Puts the push rules' table in a view and keeps the table's header as wide as the table, first in
 * create and again at each layout.
 */
#include "src/alerts/ui/Settings/F2ACPushNotificationsView.h"

#include "src/alerts/ui/Settings/F2ACPushNotificationsHeaderView.h"
#include "src/tables/F2TableView/F2TableView.h"

using namespace platform::ui;

std::shared_ptr<F2ACPushNotificationsView> F2ACPushNotificationsView::create(
    const Rect& frame, const std::shared_ptr<F2ACPushNotificationsViewController>& viewController) {
    auto view = std::make_shared<F2ACPushNotificationsView>(frame);
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->m_tableView = F2TableView::create(view->bounds(), TableViewStyle::Plain);
    view->m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->addSubview(view->m_tableView);
    // The height of 120 is only a start: sizeToFitWidth replaces it before the table receives the
    // header.
    view->m_headerView = F2ACPushNotificationsHeaderView::create(Rect{0, 0, frame.size.width, 120}, viewController);
    view->m_headerView->sizeToFitWidth(frame.size.width);
    view->m_tableView->setTableHeaderView(view->m_headerView);
    return view;
}

void F2ACPushNotificationsView::layoutSubviews() {
    View::layoutSubviews();
    // The constructor alone leaves both members null; create fills them afterwards, so a layout
    // before that has nothing to size.
    if (!m_tableView || !m_headerView) return;
    m_headerView->sizeToFitWidth(m_tableView->bounds().size.width);
    m_tableView->setTableHeaderView(m_headerView);
}
