#pragma once

#include <memory>

#include "platform/ui/ImageView.h"

#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"

// The "without banner" option of "Customize Home": a checkbox row laid out by the layout file
// "F2HomeWithoutBannerCell". `checked` shows the filled or the empty checkbox in the image view.
class F2HomeWithoutBannerCell : public F2TableViewCellCheckbox {
public:
    static constexpr const char* kReuseIdentifier = "F2HomeWithoutBannerCell";
    // Loads the layout file; throws std::logic_error when its root is not this cell.
    static std::shared_ptr<F2HomeWithoutBannerCell> loadFromLayout();
    using F2TableViewCellCheckbox::F2TableViewCellCheckbox;

    bool checked() const { return _checked; }
    void setChecked(bool checked);
    void toggleChecked() { setChecked(!_checked); }
    // The picture of the home layout this option stands for.
    std::shared_ptr<platform::ui::ImageView> preview() const { return _preview; }

protected:
    void setPreview(std::shared_ptr<platform::ui::ImageView> view) { _preview = std::move(view); }

private:
    bool _checked = false;
    std::shared_ptr<platform::ui::ImageView> _preview;
};
