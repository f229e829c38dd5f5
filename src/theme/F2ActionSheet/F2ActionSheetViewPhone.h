#pragma once

#include "src/theme/F2ActionSheet/F2ActionSheetView.h"

namespace platform::ui {
class ImageView;
}

// The phone's sheet: title and buttons 10 points in from the edges over the framework's sheet
// background; as high as its content plus 10.
class F2ActionSheetViewPhone : public F2ActionSheetView {
public:
    static std::shared_ptr<F2ActionSheetViewPhone> create(const std::string& title,
                                                          const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons, double width = 320);
    using F2ActionSheetView::F2ActionSheetView;

    const std::shared_ptr<platform::ui::ImageView>& backgroundView() const { return m_backgroundView; }

private:
    std::shared_ptr<platform::ui::ImageView> m_backgroundView;
};
