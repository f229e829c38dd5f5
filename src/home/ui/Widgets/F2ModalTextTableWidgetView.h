#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2TableWidgetView.h"

class F2WidgetModalTextView;

// A table widget view that can cover its table with a text: a failure or an empty list says so over
// the rows, and a successful refresh clears it.
class F2ModalTextTableWidgetView : public F2TableWidgetView {
public:
    static std::shared_ptr<F2ModalTextTableWidgetView> create(std::string reuseIdentifier);
    explicit F2ModalTextTableWidgetView(std::string reuseIdentifier);

    const std::shared_ptr<F2WidgetModalTextView>& modalView() const { return modalView_; }
    void showModalText(const std::string& text);
    void clearModalText();

protected:
    // For subclasses' create: builds the table view and the hidden text panel over it.
    void buildWithModalView();

private:
    std::shared_ptr<F2WidgetModalTextView> modalView_;
};
