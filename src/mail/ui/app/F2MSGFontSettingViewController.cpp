#include "src/mail/ui/app/F2MSGFontSettingViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Utf16.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/theme/Components/F2Slider.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

using platform::ui::Rect;

}  // namespace

F2MSGFontSettingViewController::F2MSGFontSettingViewController(const std::shared_ptr<F2UserContext>& userContext, std::string nibName)
    : F2SettingsViewController(userContext, std::move(nibName)) {
    registerCellMaker(kFontCellSelector, [](F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row) {
        return static_cast<F2MSGFontSettingViewController&>(screen).fontCellWithSectionDictionary(section, row);
    });
    registerCellMaker(kFontPreviewCellSelector, [](F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row) {
        return static_cast<F2MSGFontSettingViewController&>(screen).fontPreviewCellWithSectionDictionary(section, row);
    });
}

void F2MSGFontSettingViewController::registerControllerClass() {
    F2SettingsClassRegistry::shared().addControllerClass(
        kClassName, [](const std::shared_ptr<F2UserContext>& userContext, const std::string& nibName) -> std::shared_ptr<F2SettingsViewController> {
            return std::make_shared<F2MSGFontSettingViewController>(userContext, nibName);
        });
}

std::shared_ptr<platform::ui::TableViewCell> F2MSGFontSettingViewController::fontCellWithSectionDictionary(const platform::Value& section,
                                                                                                         const platform::Value& row) {
    if (m_fontSizeCell) return m_fontSizeCell;
    m_currentFontSize = 0;
    m_fontSizeCell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Default, "m_fontSizeCell");
    m_fontSizeCell->setSection(section);
    m_fontSizeCell->setRow(row);
    m_fontSizeCell->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_fontSizeCell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const auto content = m_fontSizeCell->contentView();
    const double width = content->bounds().width();
    m_fontSlider = F2Slider::create(Rect{5, 0, width - 10, 23});
    // It follows the row's width (a turn of the device) and stays centred in its height.
    m_fontSlider->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleTopMargin |
                                      platform::ui::AutoresizingMask::FlexibleBottomMargin);
    m_fontSlider->setMinimumValue(kMinimumSize);
    m_fontSlider->setMaximumValue(kMaximumSize);
    m_fontSlider->setContinuous(true);
    const float stored = settingsStore() ? settingsStore()->floatForSettingDictionary(row) : 0.0F;
    m_fontSlider->setValue(stored);
    std::weak_ptr<F2MSGFontSettingViewController> weak = sharedAs<F2MSGFontSettingViewController>();
    m_fontSlider->addAction(platform::ui::ControlEvents::ValueChanged, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (const auto self = weak.lock()) self->fontDidChange();
    });
    // The small and the large "A" at the slider's two ends.
    const auto smaller = platform::ui::ImageView::create(platform::ui::Image::named("settings_fontresizer_Aminus_normal.png"));
    const auto larger = platform::ui::ImageView::create(platform::ui::Image::named("settings_fontresizer_Aplus_normal.png"));
    smaller->sizeToFit();
    larger->sizeToFit();
    auto frame = m_fontSlider->frame();
    frame.origin.x += smaller->frame().width() + 4;
    frame.size.width -= smaller->frame().width() + larger->frame().width() + 8;
    frame.origin.y = std::floor((content->bounds().height() - frame.height()) / 2);
    m_fontSlider->setFrame(frame);
    smaller->setFrame({5, std::floor((content->bounds().height() - smaller->frame().height()) / 2), smaller->frame().width(),
                       smaller->frame().height()});
    larger->setFrame({frame.maxX() + 4, std::floor((content->bounds().height() - larger->frame().height()) / 2), larger->frame().width(),
                      larger->frame().height()});
    smaller->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleTopMargin | platform::ui::AutoresizingMask::FlexibleBottomMargin);
    larger->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin | platform::ui::AutoresizingMask::FlexibleTopMargin |
                                platform::ui::AutoresizingMask::FlexibleBottomMargin);
    content->addSubview(smaller);
    content->addSubview(m_fontSlider);
    content->addSubview(larger);
    return m_fontSizeCell;
}

std::shared_ptr<platform::ui::TableViewCell> F2MSGFontSettingViewController::fontPreviewCellWithSectionDictionary(
    const platform::Value& section, const platform::Value& row) {
    if (m_fontPreviewCell) return m_fontPreviewCell;
    m_fontPreviewCell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Default, "m_fontPreviewCell");
    m_fontPreviewCell->setSection(section);
    m_fontPreviewCell->setRow(row);
    m_fontPreviewCell->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_fontPreviewCell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // The row is 200 points high: lay the cell out at that size so the preview is centred in it.
    const double width = tableView() ? tableView()->bounds().width() : 320;
    m_fontPreviewCell->setFrame(Rect{0, 0, width, 200});
    m_fontPreviewCell->layoutIfNeeded();
    const auto content = m_fontPreviewCell->contentView();
    m_scrollView = platform::ui::ScrollView::create(Rect{20, 10, 300, 195});
    m_scrollView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin | platform::ui::AutoresizingMask::FlexibleRightMargin |
                                      platform::ui::AutoresizingMask::FlexibleTopMargin | platform::ui::AutoresizingMask::FlexibleBottomMargin |
                                      platform::ui::AutoresizingMask::FlexibleWidth);
    m_scrollView->setScrollEnabled(false);
    m_scrollView->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    m_scrollView->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_scrollView->setContentInset({1, 2, 1, 2});
    auto frame = m_scrollView->frame();
    frame.origin.x = std::floor((content->bounds().width() - frame.width()) / 2);
    frame.origin.y = std::floor((content->bounds().height() - frame.height()) / 2);
    m_scrollView->setFrame(frame);
    content->addSubview(m_scrollView);
    m_bodyView = F2AttributedLabel::create(Rect{0, 0, 300 - 4, 195 - 2});
    m_bodyView->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_bodyView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    // A sample to look at, not to copy from.
    m_bodyView->setAllowsTextSelection(false);
    m_bodyView->setDelegate(std::static_pointer_cast<F2AttributedLabelDelegate>(sharedAs<F2MSGFontSettingViewController>()));
    m_scrollView->addSubview(m_bodyView);
    m_exampleMsg9 = row["SampleMSG9"].stringValue();
    m_exampleText = row["SampleMSGBody"].stringValue();
    setMSGFontSize(m_fontSlider ? static_cast<float>(m_fontSlider->value()) : m_currentFontSize);
    return m_fontPreviewCell;
}

std::optional<double> F2MSGFontSettingViewController::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    return indexPath.section() == 1 ? 200.0 : 45.0;
}

void F2MSGFontSettingViewController::fontDidChange() {
    if (!m_fontSlider) return;
    const double value = std::clamp(m_fontSlider->value(), m_fontSlider->minimumValue(), m_fontSlider->maximumValue());
    const auto rounded = static_cast<float>(std::round(value));
    if (rounded != m_currentFontSize) setMSGFontSize(rounded);
}

void F2MSGFontSettingViewController::setMSGFontSize(float size) {
    m_currentFontSize = size;
    if (!m_bodyView) return;
    platform::ui::AttributedString text;
    text.text = m_exampleMsg9 + "\n\n" + m_exampleText;
    const std::size_t greeting = platform::text::utf16Length(m_exampleMsg9);
    const std::size_t body = platform::text::utf16Length(m_exampleText);
    platform::ui::TextAttributes greetingStyle;
    greetingStyle.font = platform::ui::Font::named(kPreviewFace, size - 2);
    greetingStyle.color = UIColorF2Theme::F2green2();
    platform::ui::TextAttributes bodyStyle;
    bodyStyle.font = platform::ui::Font::named(kPreviewFace, size);
    bodyStyle.color = UIColorF2Theme::F2amber();
    text.runs.push_back({{0, greeting}, greetingStyle});
    text.runs.push_back({{greeting + 2, body}, bodyStyle});
    m_bodyView->setAttributedString(text);
}

void F2MSGFontSettingViewController::attributedLabelTextDidChange(F2AttributedLabel& label) {
    if (m_scrollView) m_scrollView->setContentOffset({0, 0});
    auto frame = label.frame();
    frame.size.height = label.textSize().height;
    label.setFrame(frame);
    if (m_scrollView) m_scrollView->setContentSize(frame.size);
}

void F2MSGFontSettingViewController::saveMSGFontSize() {
    if (!m_fontSizeCell || !settingsStore()) return;
    // A preview never drawn leaves the size at 0: the slider's size is stored instead, and never a
    // size outside the slider's range (the body editors read it as given).
    float size = m_currentFontSize > 0 ? m_currentFontSize : static_cast<float>(m_fontSlider ? m_fontSlider->value() : kMinimumSize);
    size = std::clamp(size, static_cast<float>(kMinimumSize), static_cast<float>(kMaximumSize));
    settingsStore()->setFloatForSettingDictionary(size, m_fontSizeCell->row());
}

void F2MSGFontSettingViewController::viewDidLoad() {
    F2SettingsViewController::viewDidLoad();
    if (tableView()) tableView()->setAlwaysBounceVertical(false);
}

void F2MSGFontSettingViewController::viewWillDisappear(bool animated) {
    saveMSGFontSize();
    F2SettingsViewController::viewWillDisappear(animated);
}
