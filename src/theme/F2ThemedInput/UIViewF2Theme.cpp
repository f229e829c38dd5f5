#include "src/theme/F2ThemedInput/UIViewF2Theme.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<platform::ui::View> UIViewF2Theme::F2viewForTableViewHeader(const platform::ui::Rect& frame, const std::string& title) {
    auto view = platform::ui::View::create(frame);
    view->setBackgroundColor(UIColorF2Theme::F2tableViewHeaderColor());
    auto label = platform::ui::Label::create(platform::ui::Rect{10, 0, frame.width() - 15, frame.height()});
    label->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    if (auto font = UIFontF2Theme::F2avenirBlack(11)) label->setFont(*font);
    label->setBackgroundColor(UIColorF2Theme::F2tableViewHeaderColor());
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setText(title);
    label->setTag(1);
    view->addSubview(label);
    return view;
}

std::shared_ptr<platform::ui::View> UIViewF2Theme::F2viewForMSGTableViewHeader(const platform::ui::Rect& frame, const std::string& title) {
    return F2viewForTableViewHeader(frame, title);
}

std::shared_ptr<platform::ui::View> UIViewF2Theme::F2viewForiPadAutocompleteTableViewHeader(const platform::ui::Rect& frame,
                                                                                            const std::string& title) {
    auto view = F2viewForTableViewHeader(frame, title);
    view->setBackgroundColor(UIColorF2Theme::F2black());
    if (auto label = view->viewWithTag(1)) label->setBackgroundColor(UIColorF2Theme::F2black());
    return view;
}
