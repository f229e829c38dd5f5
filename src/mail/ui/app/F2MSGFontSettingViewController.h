#pragma once

#include <memory>
#include <string>

#include "src/settings/screens/F2SettingsViewController.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelDelegate.h"

class F2AttributedLabel;
class F2SettingTableViewCell;
class F2Slider;
namespace platform::ui {
class ScrollView;
}

// The message body font size: a slider from 12 to 21 points with a live preview of a greeting line
// (two points smaller, green) and a message body (amber). The size previewed is stored under the
// slider row's setting ("BodyFontSize") when the screen goes away, whether or not it was moved.
class F2MSGFontSettingViewController : public F2SettingsViewController, public F2AttributedLabelDelegate {
public:
    static constexpr const char* kClassName = "F2MSGFontSettingViewController";
    static constexpr const char* kFontCellSelector = "fontCellWithSectionDictionary:RowDictionary:";
    static constexpr const char* kFontPreviewCellSelector = "fontPreviewCellWithSectionDictionary:RowDictionary:";
    static constexpr double kMinimumSize = 12;
    static constexpr double kMaximumSize = 21;
    static constexpr const char* kPreviewFace = "KestrolanPropUnicodeI";

    F2MSGFontSettingViewController(const std::shared_ptr<F2UserContext>& userContext, std::string nibName = {});
    // Lets the mail settings invokers name the class (process-wide, once).
    static void registerControllerClass();

    std::shared_ptr<platform::ui::TableViewCell> fontCellWithSectionDictionary(const platform::Value& section, const platform::Value& row);
    std::shared_ptr<platform::ui::TableViewCell> fontPreviewCellWithSectionDictionary(const platform::Value& section,
                                                                                      const platform::Value& row);
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void fontDidChange();
    void setMSGFontSize(float size);
    void saveMSGFontSize();

    float currentFontSize() const { return m_currentFontSize; }
    const std::shared_ptr<F2Slider>& fontSlider() const { return m_fontSlider; }
    const std::shared_ptr<F2AttributedLabel>& bodyView() const { return m_bodyView; }

    // The preview starts at its top and is as tall as its text.
    void attributedLabelTextDidChange(F2AttributedLabel& label) override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // No `viewDidUnload`: the platform never unloads a screen's view, so its cells and preview
    // live as long as the screen.

private:
    std::shared_ptr<F2SettingTableViewCell> m_fontSizeCell;
    std::shared_ptr<F2SettingTableViewCell> m_fontPreviewCell;
    std::shared_ptr<F2Slider> m_fontSlider;
    std::shared_ptr<F2AttributedLabel> m_bodyView;
    std::shared_ptr<platform::ui::ScrollView> m_scrollView;
    float m_currentFontSize = 0;
    std::string m_exampleMsg9;
    std::string m_exampleText;
};
