#include "src/web/ui/Web/Pickers/F2WebPickers.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/text/Calendar.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"

namespace ui = platform::ui;

namespace {

constexpr unsigned kArrowDown = 2;
constexpr unsigned kNoArrow = 0;

bool pickersOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::optional<std::string> pickerText(const RuzUAction& action, const char* key) {
    const platform::Value& value = action.argument(key);
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

platform::Value pickerCause(const char* cause) { return platform::Value::dictionary({{"cause", cause}}); }

std::shared_ptr<ui::View> hostView(const std::shared_ptr<RuzUModuleDelegate>& delegate) {
    const auto controller = delegate ? delegate->viewController() : nullptr;
    return controller ? controller->view() : nullptr;
}

std::shared_ptr<F2UserContext> hostUser(const std::shared_ptr<RuzUModuleDelegate>& delegate) {
    return delegate ? delegate->userContext() : nullptr;
}

// The pad's way: the chooser in a navigation controller, a plain Done button on the right.
std::shared_ptr<ui::NavigationController> padNavigation(const std::shared_ptr<ui::ViewController>& content, const std::string& title,
                                                        const std::string& positive, std::function<void()> onDone) {
    content->setTitle(title);
    content->navigationItem()->setRightBarButtonItem(
        ui::BarButtonItem::create(positive, ui::BarButtonItemStyle::Plain, [onDone = std::move(onDone)](ui::BarButtonItem&) { onDone(); }));
    return ui::NavigationController::create(content);
}

ui::Rect centreOf(const ui::View& host) { return {host.bounds().width() / 2, host.bounds().height() / 2, 1, 1}; }

}  // namespace

// --- The surrogates' answers -------------------------------------------------------------------

void F2WebChooserSurrogate::positive() {
    if (!action_) return;
    const auto action = std::move(action_);
    action_.reset();
    action->success(positiveAnswer());
    // The popover holds the chooser, which holds this: let go of it once it is closed.
    if (const auto popover = std::move(popover_)) popover->dismissPopoverAnimated(true);
}

void F2WebChooserSurrogate::negative() {
    if (!action_) return;
    const auto action = std::move(action_);
    action_.reset();
    action->failure(pickerCause("negative_button"));
}

void F2WebChooserSurrogate::popoverControllerDidDismissPopover(F2PopoverController&) {
    popover_.reset();
    if (!action_) return;
    const auto action = std::move(action_);
    action_.reset();
    action->failure(pickerCause("user_cancel"));
}

// --- Single choice -----------------------------------------------------------------------------

F2WebPickerSurrogate::F2WebPickerSurrogate(std::shared_ptr<RuzUAction> action) : F2WebChooserSurrogate(std::move(action)) {
    const auto& call = *this->action();
    if (const auto* list = call.argument("items").arrayPtr())
        for (const auto& item : *list) items_.push_back(item.stringValue());
    selectedIndex_ = call.argument("default_item").intValue(0);
}

platform::Value F2WebPickerSurrogate::positiveAnswer() const {
    // A starting row outside the rows selects nothing: with rows, Done answers the first.
    long index = selectedIndex_;
    if (!items_.empty() && (index < 0 || index >= static_cast<long>(items_.size()))) index = 0;
    return platform::Value::dictionary({{"cause", "selected_item"}, {"selected_index", static_cast<std::int64_t>(index)}});
}

F2WebUIPicker::F2WebUIPicker(std::shared_ptr<F2WebPickerSurrogate> surrogate, const ui::Rect& frame)
    : PickerView(frame), surrogate_(std::move(surrogate)) {
    setBackgroundColor(ui::Color::whiteColor());
}

F2WebPickerViewController::F2WebPickerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                     std::shared_ptr<F2WebPickerSurrogate> surrogate)
    : F2ViewController(userContext), surrogate_(std::move(surrogate)) {}

void F2WebPickerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    picker_ = std::make_shared<F2WebUIPicker>(surrogate_, ui::Rect{0, 0, 320, 480});
    picker_->setDataSource(surrogate_);
    picker_->setDelegate(surrogate_);
    if (surrogate_->selectedIndex() != 0) picker_->selectRow(surrogate_->selectedIndex());
    view()->addSubview(picker_);
}

void F2WebPickerViewController::showPickerViewForAction(const std::shared_ptr<RuzUAction>& action,
                                                        const std::shared_ptr<RuzUModuleDelegate>& delegate) {
    const auto host = hostView(delegate);
    if (!host) return;
    auto surrogate = std::make_shared<F2WebPickerSurrogate>(action);
    const auto title = pickerText(*action, "title");
    const auto positive = pickerText(*action, "positiveButton");
    if (pickersOnPad()) {
        auto controller = std::make_shared<F2WebPickerViewController>(hostUser(delegate), surrogate);
        controller->setPreferredContentSize({320, 480});
        const std::weak_ptr<F2WebPickerSurrogate> weak = surrogate;
        auto navigation = padNavigation(controller, title.value_or("Select item"), positive.value_or("Done"), [weak] {
            if (const auto s = weak.lock()) s->positive();
        });
        const ui::Rect from{host->bounds().width() / 2, (host->bounds().height() + 480) / 2, 1, 1};
        auto popover = F2PopoverController::presentViewController(navigation, from, host, kArrowDown, true);
        surrogate->setPopover(popover);
        popover->setDelegate(surrogate);
        return;
    }
    auto picker = std::make_shared<F2WebUIPicker>(surrogate, ui::Rect{0, 0, host->bounds().width(), ui::PickerView::kSize.height});
    picker->setDataSource(surrogate);
    picker->setDelegate(surrogate);
    if (surrogate->selectedIndex() != 0) picker->selectRow(surrogate->selectedIndex());
    F2ModalControl::presentControl(picker, true, surrogate, title, pickerText(*action, "negativeButton"), positive);
}

// --- Date and time -----------------------------------------------------------------------------

platform::Value F2WebDatePickerSurrogate::positiveAnswer() const {
    if (isTimePicker_) {
        const auto parts = platform::text::Calendar::components(date_);
        return platform::Value::dictionary(
            {{"cause", "positive_button"}, {"time", static_cast<std::int64_t>(parts.hour * 3600 + parts.minute * 60)}});
    }
    return platform::Value::dictionary({{"cause", "positive_button"}, {"date", date_.secondsSince1970}});
}

void F2WebDatePickerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->addSubview(datePicker_);
}

void F2WebDatePickerViewController::showDatePickerViewForAction(const std::shared_ptr<RuzUAction>& action,
                                                                const std::shared_ptr<RuzUModuleDelegate>& delegate, bool timePicker) {
    const auto host = hostView(delegate);
    if (!host) return;
    auto surrogate = std::make_shared<F2WebDatePickerSurrogate>(action, timePicker);
    const bool pad = pickersOnPad();
    const double width = pad ? ui::DatePicker::kSize.width : host->bounds().width();
    auto picker = std::make_shared<F2WebUIDatePicker>(surrogate, ui::Rect{0, 0, width, ui::DatePicker::kSize.height});
    picker->setBackgroundColor(ui::Color::whiteColor());
    picker->setDatePickerMode(timePicker ? ui::DatePickerMode::Time : ui::DatePickerMode::Date);
    surrogate->setDate(picker->date());
    const std::weak_ptr<F2WebDatePickerSurrogate> weak = surrogate;
    picker->addAction(ui::ControlEvents::ValueChanged, [weak](ui::Control& sender, const ui::Event*) {
        if (const auto s = weak.lock()) s->setDate(static_cast<ui::DatePicker&>(sender).date());
    });
    const auto title = pickerText(*action, "title");
    const auto positive = pickerText(*action, "positiveButton");
    if (pad) {
        auto controller = std::make_shared<F2WebDatePickerViewController>(hostUser(delegate), picker, timePicker);
        controller->setPreferredContentSize(picker->frame().size);
        auto navigation = padNavigation(controller, title.value_or("Select item"), positive.value_or("Done"), [weak] {
            if (const auto s = weak.lock()) s->positive();
        });
        auto popover = F2PopoverController::presentViewController(navigation, centreOf(*host), host, kNoArrow, true);
        surrogate->setPopover(popover);
        popover->setDelegate(surrogate);
        return;
    }
    F2ModalControl::presentControl(picker, true, surrogate, title, pickerText(*action, "negativeButton"), positive);
}

// --- Calendar ----------------------------------------------------------------------------------

platform::Value F2WebCalendarPickerSurrogate::positiveAnswer() const {
    return platform::Value::dictionary({{"cause", "positive_button"}, {"date", selectedDate_.secondsSince1970}});
}

F2WebUICalendarPicker::F2WebUICalendarPicker(std::shared_ptr<F2WebCalendarPickerSurrogate> surrogate, const ui::Rect& frame)
    : F2CalendarView(frame, platform::text::TimeZone::local()), surrogate_(std::move(surrogate)) {}

std::shared_ptr<F2WebUICalendarPicker> F2WebUICalendarPicker::create(std::shared_ptr<F2WebCalendarPickerSurrogate> surrogate,
                                                                     const ui::Rect& frame) {
    auto calendar = std::make_shared<F2WebUICalendarPicker>(std::move(surrogate), frame);
    calendar->build();
    return calendar;
}

void F2WebCalendarPickerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->addSubview(calendarView_);
}

void F2WebCalendarPickerViewController::showCalendarPickerViewForAction(const std::shared_ptr<RuzUAction>& action,
                                                                        const std::shared_ptr<RuzUModuleDelegate>& delegate) {
    const auto host = hostView(delegate);
    if (!host) return;
    auto surrogate = std::make_shared<F2WebCalendarPickerSurrogate>(action);
    const bool pad = pickersOnPad();
    const ui::Rect frame = pad ? ui::Rect{0, 0, 320, 330} : ui::Rect{0, 0, host->bounds().width(), 200};
    auto calendar = F2WebUICalendarPicker::create(surrogate, frame);
    calendar->setDelegate(surrogate);
    const platform::Value& date = action->argument("date");
    calendar->setSelectedDate(date.isNumber() ? platform::Date{date.doubleValue()}
                                              : platform::text::Calendar::startOfDay(platform::Date::now()));
    calendar->setBackgroundColor(ui::Color::white(0.25));
    surrogate->setSelectedDate(*calendar->selectedDate());
    const auto title = pickerText(*action, "title");
    const auto positive = pickerText(*action, "positiveButton");
    if (pad) {
        auto controller = std::make_shared<F2WebCalendarPickerViewController>(hostUser(delegate), calendar);
        controller->setPreferredContentSize(calendar->frame().size);
        const std::weak_ptr<F2WebCalendarPickerSurrogate> weak = surrogate;
        auto navigation = padNavigation(controller, "", positive.value_or("Done"), [weak] {
            if (const auto s = weak.lock()) s->positive();
        });
        auto popover = F2PopoverController::presentViewController(navigation, centreOf(*host), host, kNoArrow, true);
        surrogate->setPopover(popover);
        popover->setDelegate(surrogate);
        return;
    }
    F2ModalControl::presentControl(calendar, true, surrogate, title, pickerText(*action, "negativeButton"), positive);
}

// --- Multi choice ------------------------------------------------------------------------------

F2WebMultichoiceViewController::F2WebMultichoiceViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                               std::shared_ptr<RuzUAction> action)
    : F2ViewController(userContext), action_(std::move(action)) {
    if (const auto* list = action_->argument("items").arrayPtr())
        for (const auto& item : *list) items_.push_back(item.stringValue());
}

std::shared_ptr<F2WebMultichoiceViewController> F2WebMultichoiceViewController::showMultichoiceForAction(
    const std::shared_ptr<RuzUAction>& action, const std::shared_ptr<RuzUModuleDelegate>& delegate) {
    const auto host = hostView(delegate);
    if (!host) return nullptr;
    auto controller = std::make_shared<F2WebMultichoiceViewController>(hostUser(delegate), action);
    controller->self_ = controller;
    const std::weak_ptr<F2WebMultichoiceViewController> weak = controller;
    auto navigation = padNavigation(controller, pickerText(*action, "title").value_or("Select Items"),
                                    pickerText(*action, "positiveButton").value_or("Done"), [weak] {
                                        if (const auto c = weak.lock()) c->done();
                                    });
    if (pickersOnPad()) {
        controller->setPreferredContentSize({320, 480});
        controller->popover_ = F2PopoverController::presentViewController(navigation, centreOf(*host), host, kArrowDown, true);
        controller->popover_->setDelegate(controller);
    } else {
        controller->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::create(
            pickerText(*action, "negativeButton").value_or("Cancel"), ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
                if (const auto c = weak.lock()) c->cancel();
            }));
        delegate->viewController()->presentViewController(navigation, true);
    }
    return controller;
}

void F2WebMultichoiceViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    if (const auto* list = action_->argument("selected_items").arrayPtr())
        for (const auto& row : *list)
            if (row.isNumber()) selectedItems_.push_back(row.intValue());
    tableView_ = F2TableView::create(pickersOnPad() ? ui::Rect{0, 0, 320, 480} : view()->bounds(), ui::TableViewStyle::Plain);
    if (!pickersOnPad()) tableView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    const auto self = sharedAs<F2WebMultichoiceViewController>();
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

std::shared_ptr<ui::TableViewCell> F2WebMultichoiceViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    static constexpr const char* kCell = "F2WebMultichoiceCell";
    auto cell = table.dequeueReusableCell(kCell);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Default, kCell);
    const auto row = static_cast<std::int64_t>(indexPath.row());
    cell->textLabel()->setText(items_.at(indexPath.row()));
    const bool checked = std::find(selectedItems_.begin(), selectedItems_.end(), row) != selectedItems_.end();
    cell->setAccessoryType(checked ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

void F2WebMultichoiceViewController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::int64_t>(indexPath.row());
    const auto it = std::find(selectedItems_.begin(), selectedItems_.end(), row);
    const bool checked = it == selectedItems_.end();
    if (checked)
        selectedItems_.push_back(row);
    else
        selectedItems_.erase(it);
    if (const auto cell = table.cellForRow(indexPath))
        cell->setAccessoryType(checked ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
}

void F2WebMultichoiceViewController::done() {
    if (!action_) return;
    auto rows = platform::Value::array();
    for (const auto row : selectedItems_) rows.append(row);
    const auto action = std::move(action_);
    action_.reset();
    action->success(platform::Value::dictionary({{"cause", "positive_button"}, {"selected_items", rows}}));
    close();
}

void F2WebMultichoiceViewController::cancel() {
    if (!action_) return;
    const auto action = std::move(action_);
    action_.reset();
    action->failure(pickerCause("negative_button"));
    close();
}

void F2WebMultichoiceViewController::popoverControllerDidDismissPopover(F2PopoverController&) {
    if (action_) {
        const auto action = std::move(action_);
        action_.reset();
        action->failure(pickerCause("user_cancel"));
    }
    popover_.reset();
    self_.reset();
}

void F2WebMultichoiceViewController::close() {
    if (const auto popover = std::move(popover_))
        popover->dismissPopoverAnimated(true);
    else if (const auto navigation = navigationController())
        navigation->dismissViewController(true);
    self_.reset();
}

// --- Text entry --------------------------------------------------------------------------------

F2WebEnterTextViewController::F2WebEnterTextViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                           std::shared_ptr<RuzUAction> action)
    : F2ViewController(userContext), action_(std::move(action)) {}

std::shared_ptr<F2WebEnterTextViewController> F2WebEnterTextViewController::showTextViewForAction(
    const std::shared_ptr<RuzUAction>& action, const std::shared_ptr<RuzUModuleDelegate>& delegate) {
    const auto host = hostView(delegate);
    if (!host) return nullptr;
    auto controller = std::make_shared<F2WebEnterTextViewController>(hostUser(delegate), action);
    controller->self_ = controller;
    const std::weak_ptr<F2WebEnterTextViewController> weak = controller;
    controller->setTitle(pickerText(*action, "title").value_or("Enter Text"));
    controller->doneButton_ = ui::BarButtonItem::create(pickerText(*action, "positiveButton").value_or("Done"), ui::BarButtonItemStyle::Done,
                                                        [weak](ui::BarButtonItem&) {
                                                            if (const auto c = weak.lock()) c->done();
                                                        });
    controller->doneButton_->setEnabled(false);
    controller->navigationItem()->setRightBarButtonItem(controller->doneButton_);
    auto navigation = ui::NavigationController::create(controller);
    if (pickersOnPad()) {
        controller->setPreferredContentSize({320, 480});
        const ui::Rect below{host->bounds().x(), host->bounds().maxY(), host->bounds().width(), host->bounds().height()};
        controller->popover_ = F2PopoverController::presentViewController(navigation, below, host, F2PopoverController::kAnyDirection, true);
        controller->popover_->setDelegate(controller);
    } else {
        controller->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::create(
            pickerText(*action, "negativeButton").value_or("Cancel"), ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
                if (const auto c = weak.lock()) c->cancel();
            }));
        delegate->viewController()->presentViewController(navigation, true);
    }
    return controller;
}

void F2WebEnterTextViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    text_.clear();
    textView_ = F2ThemeTextView::create(view()->bounds());
    textView_->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(sharedAs<F2WebEnterTextViewController>()));
    textView_->setFont(ui::Font::named("Verdana", pickersOnPad() ? 15 : 13));
    textView_->setTextColor(ui::Color::rgb(253 / 255.0, 155 / 255.0, 41 / 255.0));
    textView_->setBackgroundColor(ui::Color::black());
    view()->addSubview(textView_);
}

void F2WebEnterTextViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    textView_->becomeFirstResponder();
}

void F2WebEnterTextViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    textView_->setFrame(view()->bounds());
    textView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleHeight);
    if (!textView_->isFirstResponder()) textView_->becomeFirstResponder();
}

void F2WebEnterTextViewController::didChange(ui::TextView& textView) {
    text_ = textView.text();
    if (doneButton_) doneButton_->setEnabled(!text_.empty());
}

void F2WebEnterTextViewController::done() {
    if (!action_ || text_.empty()) return;
    const auto action = std::move(action_);
    action_.reset();
    action->success(platform::Value::dictionary({{"cause", "positive_button"}, {"input", text_}}));
    close();
}

void F2WebEnterTextViewController::cancel() {
    if (!action_) return;
    const auto action = std::move(action_);
    action_.reset();
    action->failure(pickerCause("negative_button"));
    close();
}

void F2WebEnterTextViewController::popoverControllerDidDismissPopover(F2PopoverController&) {
    if (action_) {
        const auto action = std::move(action_);
        action_.reset();
        action->failure(pickerCause("user_cancel"));
    }
    popover_.reset();
    self_.reset();
}

void F2WebEnterTextViewController::close() {
    if (const auto popover = std::move(popover_))
        popover->dismissPopoverAnimated(true);
    else if (const auto navigation = navigationController())
        navigation->dismissViewController(true);
    self_.reset();
}
