/*
 * Supplies a slider cell and a web preview cell to a settings table through makers registered by
 * name. loadCells builds both from one layout and keeps them, so repeated requests get the same
 * objects. A slider change goes to the settings store first and then to the preview, which reads
 * the size back from the store. The preview is also restyled when its page finishes loading and
 * when the screen appears. viewDidUnload drops the cells, and the next request builds them afresh.
 */
#include "src/news/ui/Settings/F2NewsFontSettingViewController.h"

#include <fstream>
#include <sstream>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::LayoutFile;

F2NewsFontSettingViewController::F2NewsFontSettingViewController(const std::shared_ptr<F2UserContext>& userContext, std::string nibName)
    : F2SettingsViewController(userContext, std::move(nibName)) {
    // The maker receives the screen as its base type, so the cast holds only while the maker is
    // called with a screen of this class.
    registerCellMaker(kFontCellMaker, [](F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row) {
        return static_cast<F2NewsFontSettingViewController&>(screen).fontCellWithSectionDictionary(section, row);
    });
    registerCellMaker(kPreviewCellMaker, [](F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row) {
        return static_cast<F2NewsFontSettingViewController&>(screen).fontPreviewCellWithSectionDictionary(section, row);
    });
}

// Called from viewDidLoad and from both cell methods, so it does not matter which runs first.
// fontCell_ alone marks the work as done; after a LayoutError it is null and a later call tries
// again.
void F2NewsFontSettingViewController::loadCells() {
    if (fontCell_) return;
    // Both view classes are registered before the layout is loaded, and a name that already has a
    // class keeps it.
    if (!LayoutFile::hasViewClass("F2SettingTableViewCell"))
        LayoutFile::registerViewClass("F2SettingTableViewCell", [](const platform::ui::Rect& frame) {
            auto cell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Default, "F2NewsFontSettingCell");
            cell->setFrame(frame);
            return std::static_pointer_cast<platform::ui::View>(cell);
        });
    if (!LayoutFile::hasViewClass("Slider"))
        LayoutFile::registerViewClass("Slider", [](const platform::ui::Rect& frame) {
            return std::static_pointer_cast<platform::ui::View>(platform::ui::Slider::create(frame));
        });
    try {
        auto layout = LayoutFile::load(kCellsLayout);
        // An outlet of another type casts to null, so the steps below test the pointers before
        // they use them.
        fontCell_ = std::dynamic_pointer_cast<F2SettingTableViewCell>(layout.outlet("fontCell"));
        fontPreviewCell_ = std::dynamic_pointer_cast<F2SettingTableViewCell>(layout.outlet("fontPreviewCell"));
        articleExampleWebView_ = std::dynamic_pointer_cast<platform::ui::WebView>(layout.outlet("articleExampleWebView"));
        // The layout places the slider and the preview in their cells; they belong in the cells'
        // content views, which the grouped table insets.
        auto adopt = [](const std::shared_ptr<F2SettingTableViewCell>& cell, const std::shared_ptr<platform::ui::View>& view) {
            if (!cell || !view) return;
            view->removeFromSuperview();
            auto content = cell->contentView();
            // With insets of 10, a content view of 320 by 100 gives the child a frame of 300 by
            // 80. The flexible width and height let it follow later changes of the cell's size.
            view->setFrame(content->bounds().insetBy(10, 10));
            view->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
            content->addSubview(view);
        };
        auto slider = std::dynamic_pointer_cast<platform::ui::Slider>(layout.outlet("slider"));
        adopt(fontCell_, slider);
        adopt(fontPreviewCell_, articleExampleWebView_);
        // Being a subview is not enough: later code finds the slider through the cell's control().
        if (fontCell_ && slider) fontCell_->setControl(slider);
    } catch (const platform::ui::LayoutError& e) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Cannot load the font size cells: %s", e.what());
        // Clearing all three undoes a load that broke off midway, so fontCell_ again reads as not
        // loaded and no half-built pair remains.
        fontCell_.reset();
        fontPreviewCell_.reset();
        articleExampleWebView_.reset();
    }
}

void F2NewsFontSettingViewController::viewDidLoad() {
    F2SettingsViewController::viewDidLoad();
    loadCells();
    if (articleExampleWebView_) {
        // As the delegate, the screen learns through didFinishLoad when the page is ready to be
        // styled.
        articleExampleWebView_->setDelegate(sharedAs<F2NewsFontSettingViewController>());
        if (auto scroll = articleExampleWebView_->scrollView()) {
            scroll->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
            scroll->setDecelerationRate(platform::ui::ScrollView::kDecelerationRateNormal);
            scroll->setBackgroundColor(view()->backgroundColor());
        }
    }
    if (auto table = tableView()) table->setBounces(false);
    // The slider has no field of its own. It is fetched back from the cell, and a missing cell or
    // a control of another type just leaves the limits unset.
    if (auto slider = fontCell_ ? std::dynamic_pointer_cast<platform::ui::Slider>(fontCell_->control()) : nullptr) {
        slider->setMinimumValue(kNewsArticleFontSizeFactorMinValue);
        slider->setMaximumValue(kNewsArticleFontSizeFactorMaxValue);
    }
    if (fontPreviewCell_) fontPreviewCell_->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsFontSettingViewController::fontCellWithSectionDictionary(const platform::Value&,
                                                                                                           const platform::Value& row) {
    loadCells();
    if (!fontCell_) return nullptr;
    // The cell carries its row because fontDidChange reads it back to know which setting to write.
    fontCell_->setRow(row);
    fontCell_->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // The screen owns the cell and the cell keeps this closure, so a strong reference would form a
    // cycle and keep the screen alive.
    std::weak_ptr<F2NewsFontSettingViewController> weak = sharedAs<F2NewsFontSettingViewController>();
    fontCell_->setTarget([weak](F2SettingTableViewCell& cell) {
        if (auto self = weak.lock()) self->fontDidChange(cell);
    });
    // Runs at each request for the cell, so the slider is set back to the stored value whenever
    // the table asks again.
    if (auto slider = std::dynamic_pointer_cast<platform::ui::Slider>(fontCell_->control()); slider && settingsStore())
        slider->setValue(settingsStore()->floatForSettingDictionary(row));
    return fontCell_;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsFontSettingViewController::fontPreviewCellWithSectionDictionary(const platform::Value&,
                                                                                                                  const platform::Value&) {
    loadCells();
    // The cell may be requested many times, but the page is loaded once until viewDidUnload clears
    // the flag. The flag is set before the file is looked up, so a missing page is not searched
    // for again either.
    if (!loaded_ && articleExampleWebView_) {
        loaded_ = true;
        // Appending "" to the parent path ends it with a separator. Relative links then resolve
        // inside that folder; without the separator its last name would be replaced by the link.
        if (auto path = platform::Bundle::main().pathForResource("NewsArticleExample", "html")) {
            ++examplePageLoads_;
            std::ifstream in(*path, std::ios::binary);
            std::stringstream page;
            page << in.rdbuf();
            // Its script and style sheet are found beside it in the bundle.
            articleExampleWebView_->loadHTMLString(page.str(), platform::Url::fileUrl(path->parent_path() / ""));
        }
    }
    return fontPreviewCell_;
}

// Stores before it refreshes, because updateExampleArticleView takes the size from the store and
// not from the slider. In the other order, a move from 1.0 to 1.2 would still show 1.0.
void F2NewsFontSettingViewController::fontDidChange(F2SettingTableViewCell& cell) {
    auto slider = std::dynamic_pointer_cast<platform::ui::Slider>(cell.control());
    if (slider && settingsStore()) settingsStore()->setFloatForSettingDictionary(static_cast<float>(slider->value()), cell.row());
    updateExampleArticleView();
}

// Reads a fixed key, while fontDidChange writes through the cell's row, so the preview follows the
// slider only if that row describes "ArticleFontSize".
void F2NewsFontSettingViewController::updateExampleArticleView() {
    if (!articleExampleWebView_ || !settingsStore()) return;
    F2NewsStoryFontSizeAdjusterComponent::updateStoryInWebView(articleExampleWebView_.get(), settingsStore()->floatForSettingKey("ArticleFontSize"));
}

void F2NewsFontSettingViewController::viewDidAppear(bool animated) {
    F2SettingsViewController::viewDidAppear(animated);
    // A size that changed while the screen was hidden reaches the preview here.
    updateExampleArticleView();
}

// Slider moves made while the page was still loading are already in the store, so this applies the
// latest size to the new page.
void F2NewsFontSettingViewController::didFinishLoad(platform::ui::WebView&) { updateExampleArticleView(); }

void F2NewsFontSettingViewController::viewDidUnload() {
    F2SettingsViewController::viewDidUnload();
    fontCell_.reset();
    fontPreviewCell_.reset();
    articleExampleWebView_.reset();
    // Must be cleared together with the web view: the next web view would otherwise stay empty, as
    // the page load is skipped while the flag is set.
    loaded_ = false;
}

std::optional<double> F2NewsFontSettingViewController::heightForRow(platform::ui::TableView& tableView,
                                                                    const platform::ui::IndexPath& indexPath) {
    // The section number is fixed here, so moving the preview to another section of the settings
    // description needs a change here too. Other rows take the height of their cell's frame, and a
    // row without a cell gets 0.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad && indexPath.section() == 1) return kPadPreviewHeight;
    auto cell = cellForRow(tableView, indexPath);
    return cell ? cell->frame().height() : 0;
}
