/*
 * Constructs the widget view and builds its contents before create returns it.
 */
#include "src/company/ui/MGMT/F2MGMTWidgetView.h"

std::shared_ptr<F2MGMTWidgetView> F2MGMTWidgetView::create(std::string reuseIdentifier) {
    auto view = std::make_shared<F2MGMTWidgetView>(std::move(reuseIdentifier));
    view->buildWithModalView();
    return view;
}
