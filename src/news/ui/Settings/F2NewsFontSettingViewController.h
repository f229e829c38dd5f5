#pragma once

#include <memory>

#include "platform/ui/WebViewDelegate.h"
#include "src/settings/screens/F2SettingsViewController.h"

namespace platform::ui {
class WebView;
}
class F2SettingTableViewCell;

// "Article Font Size": a slider (0.6 to 1.5) that stores the story font-size factor at once, over
// a live preview of an example story restyled by the same call that sizes real stories. The two
// cells and the preview come from the layout "F2NewsFontSettingViewControllerCells".
class F2NewsFontSettingViewController : public F2SettingsViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kClassName = "F2NewsFontSettingViewController";
    static constexpr const char* kCellsLayout = "F2NewsFontSettingViewControllerCells";
    static constexpr const char* kFontCellMaker = "fontCellWithSectionDictionary:RowDictionary:";
    static constexpr const char* kPreviewCellMaker = "fontPreviewCellWithSectionDictionary:RowDictionary:";
    static constexpr double kPadPreviewHeight = 440.0;

    F2NewsFontSettingViewController(const std::shared_ptr<F2UserContext>& userContext, std::string nibName = {});

    const std::shared_ptr<F2SettingTableViewCell>& fontCell() const { return fontCell_; }
    const std::shared_ptr<F2SettingTableViewCell>& fontPreviewCell() const { return fontPreviewCell_; }
    const std::shared_ptr<platform::ui::WebView>& articleExampleWebView() const { return articleExampleWebView_; }
    // How often the example page was asked for (once per screen).
    int examplePageLoads() const { return examplePageLoads_; }

    std::shared_ptr<platform::ui::TableViewCell> fontCellWithSectionDictionary(const platform::Value& section, const platform::Value& row);
    std::shared_ptr<platform::ui::TableViewCell> fontPreviewCellWithSectionDictionary(const platform::Value& section,
                                                                                      const platform::Value& row);
    void fontDidChange(F2SettingTableViewCell& cell);
    void updateExampleArticleView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidUnload() override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didFinishLoad(platform::ui::WebView& webView) override;

private:
    void loadCells();

    std::shared_ptr<F2SettingTableViewCell> fontCell_;
    std::shared_ptr<F2SettingTableViewCell> fontPreviewCell_;
    std::shared_ptr<platform::ui::WebView> articleExampleWebView_;
    bool loaded_ = false;
    int examplePageLoads_ = 0;
};
