#pragma once

#include <cstdint>
#include <memory>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

// A row factory of the list widgets: besides the rows, it opens stories through the widget's segue
// performer and follows the widget layout the home screen gives (1: landscape).
class F2NewsHeadlineWidgetCellFactoryProtocol : public F2NewsHeadlineListCellFactoryProtocol {
public:
    virtual std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const = 0;
    virtual void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) = 0;
    virtual std::int32_t widgetLayout() const = 0;
    virtual void setWidgetLayout(std::int32_t layout) = 0;
};
