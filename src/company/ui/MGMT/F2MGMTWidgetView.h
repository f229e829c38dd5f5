#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"

// The management widget's view: its table of executives and a text panel over it, as large as the
// view and resized with it, hidden until an error is shown (`modalView`).
class F2MGMTWidgetView : public F2ModalTextTableWidgetView {
public:
    static std::shared_ptr<F2MGMTWidgetView> create(std::string reuseIdentifier);
    using F2ModalTextTableWidgetView::F2ModalTextTableWidgetView;
};
