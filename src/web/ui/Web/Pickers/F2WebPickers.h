#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/ModalControl/F2ModalControlDelegate.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "src/theme/F2CalendarView/F2CalendarViewDelegate.h"

class F2PopoverController;
class F2TableView;
class F2ThemeTextView;
class RuzUAction;
class RuzUModuleDelegate;

// The choosers a page opens through the "dialogs" module. Each reads its settings from the call's
// arguments, shows itself (on the pad in a popover over the host view with a Done button; on the
// phone the pickers in the modal control, the lists and the text entry full screen) and answers
// the call once: Done a success, the negative button {"cause": "negative_button"}, a popover
// closed by the person {"cause": "user_cancel"}. Main thread.

// What the single-choice, date and calendar choosers share: the call, the popover on the pad and
// the answers through the modal control (phone) and the popover (pad).
class F2WebChooserSurrogate : public F2ModalControlDelegate, public F2PopoverControllerDelegate {
public:
    explicit F2WebChooserSurrogate(std::shared_ptr<RuzUAction> action) : action_(std::move(action)) {}
    const std::shared_ptr<RuzUAction>& action() const { return action_; }
    const std::shared_ptr<F2PopoverController>& popover() const { return popover_; }
    void setPopover(std::shared_ptr<F2PopoverController> popover) { popover_ = std::move(popover); }
    bool answered() const { return !action_; }

    // Done: the chooser's success, then the popover (if any) closes.
    void positive();
    void negative();

    void modalControlWillAppear(F2ModalControl&, bool) override {}
    void modalControlWillDismiss(F2ModalControl&, bool) override {}
    void modalControlDidTapPositiveButton(F2ModalControl&) override { positive(); }
    void modalControlDidTapNegativeButton(F2ModalControl&) override { negative(); }
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

protected:
    virtual platform::Value positiveAnswer() const = 0;

private:
    std::shared_ptr<RuzUAction> action_;
    std::shared_ptr<F2PopoverController> popover_;
};

class F2WebPickerSurrogate final : public F2WebChooserSurrogate,
                                   public platform::ui::PickerViewDataSource,
                                   public platform::ui::PickerViewDelegate {
public:
    explicit F2WebPickerSurrogate(std::shared_ptr<RuzUAction> action);
    const std::vector<std::string>& items() const { return items_; }
    long selectedIndex() const { return selectedIndex_; }

    long numberOfRows(platform::ui::PickerView&) override { return static_cast<long>(items_.size()); }
    std::string titleForRow(platform::ui::PickerView&, long row) override { return items_.at(static_cast<std::size_t>(row)); }
    void didSelectRow(platform::ui::PickerView&, long row) override { selectedIndex_ = row; }

protected:
    platform::Value positiveAnswer() const override;

private:
    std::vector<std::string> items_;
    long selectedIndex_ = 0;
};

// The picker that keeps its surrogate alive.
class F2WebUIPicker final : public platform::ui::PickerView {
public:
    explicit F2WebUIPicker(std::shared_ptr<F2WebPickerSurrogate> surrogate, const platform::ui::Rect& frame);
    const std::shared_ptr<F2WebPickerSurrogate>& surrogate() const { return surrogate_; }

private:
    std::shared_ptr<F2WebPickerSurrogate> surrogate_;
};

class F2WebPickerViewController final : public F2ViewController {
public:
    // "items", "default_item", "title", "negativeButton", "positiveButton".
    static void showPickerViewForAction(const std::shared_ptr<RuzUAction>& action, const std::shared_ptr<RuzUModuleDelegate>& delegate);
    F2WebPickerViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2WebPickerSurrogate> surrogate);
    void viewDidLoad() override;
    const std::shared_ptr<F2WebUIPicker>& picker() const { return picker_; }

private:
    std::shared_ptr<F2WebPickerSurrogate> surrogate_;
    std::shared_ptr<F2WebUIPicker> picker_;
};

class F2WebDatePickerSurrogate final : public F2WebChooserSurrogate {
public:
    F2WebDatePickerSurrogate(std::shared_ptr<RuzUAction> action, bool timePicker)
        : F2WebChooserSurrogate(std::move(action)), isTimePicker_(timePicker) {}
    platform::Date date() const { return date_; }
    void setDate(platform::Date date) { date_ = date; }
    bool isTimePicker() const { return isTimePicker_; }

protected:
    platform::Value positiveAnswer() const override;

private:
    platform::Date date_;
    bool isTimePicker_ = false;
};

class F2WebUIDatePicker final : public platform::ui::DatePicker {
public:
    F2WebUIDatePicker(std::shared_ptr<F2WebDatePickerSurrogate> surrogate, const platform::ui::Rect& frame)
        : DatePicker(frame), surrogate_(std::move(surrogate)) {}
    const std::shared_ptr<F2WebDatePickerSurrogate>& surrogate() const { return surrogate_; }

private:
    std::shared_ptr<F2WebDatePickerSurrogate> surrogate_;
};

class F2WebDatePickerViewController final : public F2ViewController {
public:
    // "title", "negativeButton", "positiveButton"; the picker starts now.
    static void showDatePickerViewForAction(const std::shared_ptr<RuzUAction>& action, const std::shared_ptr<RuzUModuleDelegate>& delegate,
                                            bool timePicker);
    F2WebDatePickerViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2WebUIDatePicker> picker, bool timePicker)
        : F2ViewController(userContext), datePicker_(std::move(picker)), timePicker_(timePicker) {}
    void viewDidLoad() override;
    const std::shared_ptr<F2WebUIDatePicker>& datePicker() const { return datePicker_; }
    bool timePicker() const { return timePicker_; }

private:
    std::shared_ptr<F2WebUIDatePicker> datePicker_;
    bool timePicker_ = false;
};

class F2WebCalendarPickerSurrogate final : public F2WebChooserSurrogate, public F2CalendarViewDelegate {
public:
    using F2WebChooserSurrogate::F2WebChooserSurrogate;
    platform::Date selectedDate() const { return selectedDate_; }
    void setSelectedDate(platform::Date date) { selectedDate_ = date; }
    void calendarViewDidSelectDate(F2CalendarView&, platform::Date date) override { selectedDate_ = date; }

protected:
    platform::Value positiveAnswer() const override;

private:
    platform::Date selectedDate_;
};

class F2WebUICalendarPicker final : public F2CalendarView {
public:
    static std::shared_ptr<F2WebUICalendarPicker> create(std::shared_ptr<F2WebCalendarPickerSurrogate> surrogate,
                                                         const platform::ui::Rect& frame);
    F2WebUICalendarPicker(std::shared_ptr<F2WebCalendarPickerSurrogate> surrogate, const platform::ui::Rect& frame);
    const std::shared_ptr<F2WebCalendarPickerSurrogate>& surrogate() const { return surrogate_; }

private:
    std::shared_ptr<F2WebCalendarPickerSurrogate> surrogate_;
};

class F2WebCalendarPickerViewController final : public F2ViewController {
public:
    // "date" (seconds since 1970; absent: the start of today), "title", "negativeButton", "positiveButton".
    static void showCalendarPickerViewForAction(const std::shared_ptr<RuzUAction>& action, const std::shared_ptr<RuzUModuleDelegate>& delegate);
    F2WebCalendarPickerViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2WebUICalendarPicker> calendar)
        : F2ViewController(userContext), calendarView_(std::move(calendar)) {}
    void viewDidLoad() override;
    const std::shared_ptr<F2WebUICalendarPicker>& calendarView() const { return calendarView_; }

private:
    std::shared_ptr<F2WebUICalendarPicker> calendarView_;
};

// The multi-choice list: rows checked and unchecked by taps, answered in the order checked.
class F2WebMultichoiceViewController final : public F2ViewController,
                                             public platform::ui::TableViewDataSource,
                                             public platform::ui::TableViewDelegate,
                                             public F2PopoverControllerDelegate {
public:
    // "items", "selected_items", "title", "negativeButton", "positiveButton".
    static std::shared_ptr<F2WebMultichoiceViewController> showMultichoiceForAction(const std::shared_ptr<RuzUAction>& action,
                                                                                    const std::shared_ptr<RuzUModuleDelegate>& delegate);
    F2WebMultichoiceViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<RuzUAction> action);
    void viewDidLoad() override;
    const std::vector<std::int64_t>& selectedItems() const { return selectedItems_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }

    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return items_.size(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void done();
    void cancel();

private:
    void close();

    std::shared_ptr<RuzUAction> action_;
    std::vector<std::string> items_;
    std::vector<std::int64_t> selectedItems_;
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<F2PopoverController> popover_;
    std::shared_ptr<F2WebMultichoiceViewController> self_;  // alive until it answers
};

// The full-screen text entry: Done only while the text is not empty.
class F2WebEnterTextViewController final : public F2ViewController,
                                           public platform::ui::TextViewDelegate,
                                           public F2PopoverControllerDelegate {
public:
    // "title", "negativeButton", "positiveButton".
    static std::shared_ptr<F2WebEnterTextViewController> showTextViewForAction(const std::shared_ptr<RuzUAction>& action,
                                                                               const std::shared_ptr<RuzUModuleDelegate>& delegate);
    F2WebEnterTextViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<RuzUAction> action);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    const std::string& text() const { return text_; }
    const std::shared_ptr<F2ThemeTextView>& textView() const { return textView_; }
    std::shared_ptr<platform::ui::BarButtonItem> doneButton() const { return doneButton_; }

    void didChange(platform::ui::TextView& textView) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void done();
    void cancel();

private:
    void close();

    std::shared_ptr<RuzUAction> action_;
    std::string text_;
    std::shared_ptr<F2ThemeTextView> textView_;
    std::shared_ptr<platform::ui::BarButtonItem> doneButton_;
    std::shared_ptr<F2PopoverController> popover_;
    std::shared_ptr<F2WebEnterTextViewController> self_;
};
