#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2TableWidgetView.h"

class F2WidgetModalTextView;

// The content view of the headline list widgets: the table widget's table, and a hidden message
// view over it that resizes with it.
class F2NewsWidgetView : public F2TableWidgetView {
public:
    static std::shared_ptr<F2NewsWidgetView> create(std::string reuseIdentifier);
    explicit F2NewsWidgetView(std::string reuseIdentifier);

    const std::shared_ptr<F2WidgetModalTextView>& modalView() const { return modalView_; }

private:
    void buildModalView();

    std::shared_ptr<F2WidgetModalTextView> modalView_;
};
