#pragma once

#include <memory>

class F2NewsHeadlineListModelLoader;

// What every news headline widget answers: the loader of its list (none for a list no parser
// knows), through which the offline download takes the widget's list in and out.
class F2NewsHeadlineListWidgetProtocol {
public:
    virtual ~F2NewsHeadlineListWidgetProtocol() = default;
    virtual std::shared_ptr<F2NewsHeadlineListModelLoader> headlineListLoader() const = 0;
};
