#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2TableWidgetView.h"

class F2WidgetModalTextView;

// The events widget's content: its table with a message layer over it, hidden until a message
// ("No events found", a failure) is shown.
class F2EVTSWidgetView : public F2TableWidgetView {
public:
    static std::shared_ptr<F2EVTSWidgetView> create(std::string reuseIdentifier);
    using F2TableWidgetView::F2TableWidgetView;

    const std::shared_ptr<F2WidgetModalTextView>& modalView() const { return modalView_; }

private:
    std::shared_ptr<F2WidgetModalTextView> modalView_;
};
