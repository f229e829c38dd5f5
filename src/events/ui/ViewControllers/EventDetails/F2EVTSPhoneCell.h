#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class ImageView;
}
class F2LabelAvenirHeavy;

// One dial-in number (or the webcast) of the details: the number with its PIN line under it,
// the call type ("Domestic", "International", "Webcast") and the phone or webcast icon at the
// right. A disabled cell is grey and shows the icons' disabled twins. 55 points. Main thread.
class F2EVTSPhoneCell : public F2TableViewCell {
public:
    static constexpr const char* kPhoneImage = "global_btn_phone";
    static constexpr const char* kWebcastImage = "global_btn_webcast";

    static std::shared_ptr<F2EVTSPhoneCell> create(const std::string& reuseIdentifier = "F2EVTSPhoneCell");
    using F2TableViewCell::F2TableViewCell;
    ~F2EVTSPhoneCell() override;

    static double cellHeight() { return 55; }
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    // "PIN: <pin>" for a PIN above 0; otherwise the line stays as it is.
    void setPin(long long pin);
    void setDefaultColors();
    void setDisabledColors();
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    virtual void setStyleForSelectedState(bool) {}

    const std::shared_ptr<F2LabelAvenirHeavy>& callTypeLabel() const { return callTypeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& phoneImage() const { return phoneImage_; }
    const std::shared_ptr<platform::ui::ImageView>& webcastImage() const { return webcastImage_; }

    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    bool m_enabled = true;
    std::shared_ptr<F2LabelAvenirHeavy> callTypeLabel_;
    std::shared_ptr<platform::ui::ImageView> phoneImage_, webcastImage_;
};
