/*
 * Builds the alert settings screens as tables of sections and rows, connects their controls to the
 * settings model and puts them on display. On the view options screen the switches and the flow
 * selector pass new values to the model, and the Done button commits them, closes the modal and
 * tells the presenter. The push settings screen has one row per alert application, each with a
 * bell, and a tap opens the rules screen for that row's push code. All handlers share the one
 * model passed in, which may be null.
 */
#include "src/alerts/ui/Settings/F2ACSettingsFactory.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/ui/Settings/F2ACPushNotificationsViewController.h"
#include "src/alerts/ui/Settings/F2ACSettingsBellIndicator.h"
#include "src/alerts/ui/Settings/F2ACViewOptionsPresenter.h"
#include "src/alerts/ui/Settings/F2FlowSelectorView.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"

using namespace platform::ui;

namespace {

constexpr const char* kVolumeSectionTitle = "Volume Of Suggested Alerts";

}  // namespace

// The presenter has to implement F2ACViewOptionsPresenter, which supplies the model and the user
// context. For a null presenter or one of another kind the call does nothing.
void F2ACSettingsFactory::presentViewOptionsFromViewController(const Screen& presenter) {
    auto asPresenter = std::dynamic_pointer_cast<F2ACViewOptionsPresenter>(presenter);
    if (!asPresenter) return;
    const auto model = asPresenter->settingsModel();
    auto screen = settingsViewOptionsViewControllerWithModel(model, asPresenter->presenterUserContext());
    std::weak_ptr<platform::ui::ViewController> weakPresenter = presenter;
    // Holds the model strongly but the presenter weakly: the changes are committed even if the
    // presenter is gone, and then there is nothing to dismiss or tell. The commit comes first, so
    // viewOptionsUpdated() runs when the model already has it.
    auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weakPresenter, model](BarButtonItem&) {
        if (model) model->commitChanges();
        auto presenting = weakPresenter.lock();
        if (!presenting) return;
        if (auto stack = F2ViewControllerAppStack::appStack(presenting)) stack->dismissModalViewController();
        if (auto told = std::dynamic_pointer_cast<F2ACViewOptionsPresenter>(presenting)) told->viewOptionsUpdated();
    });
    F2NavigationItemAdditions::f2AddLeftBarButtonItem(*screen->navigationItem(), done);
    if (auto item = F2ViewControllerAppStack::stackItem(screen)) item->setHidesMasterViewWhenNotRoot(false);
    const auto stack = F2ViewControllerAppStack::appStack(presenter);
    if (!stack) return;
    if (F2ACUI::isPad()) {
        stack->presentModalViewController(screen, 3);
    } else {
        stack->presentModalViewController(screen, 1, true, 1);
    }
}

std::shared_ptr<F2TableViewController> F2ACSettingsFactory::settingsViewOptionsViewControllerWithModel(
    const std::shared_ptr<F2ACSettingsModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    auto table = F2Table::tableWithTitle("View Options");
    table->addSection(createViewOptionsFilterSection(model, table));
    // Has to be the second section, since the handler of the suggested switch removes it by index
    // 1. That handler also adds it later if suggested alerts are off at this point.
    if (model && model->suggestedEnabled()) table->addSection(createFlowControlSection(model));
    auto screen = F2TableViewController::create(userContext, table, 1);
    screen->setTitle("View Options");
    return screen;
}

std::shared_ptr<F2TableSection> F2ACSettingsFactory::createViewOptionsFilterSection(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                                    const std::shared_ptr<F2Table>& table) {
    auto section = F2TableSection::sectionWithTitle("Filter");
    auto personal = F2TableViewCellSwitch::createWithSubtitle("View alerts you have configured and subscribed to");
    personal->textLabel()->setText("Show Personal");
    personal->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto suggested = F2TableViewCellSwitch::createWithSubtitle("View alerts suggested by Kestrolan");
    suggested->textLabel()->setText("Show Suggested");
    suggested->setSelectionStyle(TableViewCellSelectionStyle::None);
    personal->onOffSwitch()->setOn(model && model->personalEnabled());
    suggested->onOffSwitch()->setOn(model && model->suggestedEnabled());
    // Each switch can be moved only while the other is on, so the last one on cannot be turned
    // off. With personal on and suggested off, personal is locked and suggested is free.
    suggested->onOffSwitch()->setEnabled(personal->onOffSwitch()->isOn());
    personal->onOffSwitch()->setEnabled(suggested->onOffSwitch()->isOn());
    // If both are off, which is also the case without a model, the rule above would lock both for
    // good, so both are released.
    if (!personal->onOffSwitch()->isOn() && !suggested->onOffSwitch()->isOn()) {
        personal->onOffSwitch()->setEnabled(true);
        suggested->onOffSwitch()->setEnabled(true);
    }
    // The cells store the handlers that use these pointers, and the table holds the cells through
    // its section, so strong captures would form cycles.
    std::weak_ptr<F2TableViewCellSwitch> weakPersonal = personal;
    std::weak_ptr<F2TableViewCellSwitch> weakSuggested = suggested;
    std::weak_ptr<F2Table> weakTable = table;
    // One kind always stays shown: the personal switch comes back on, and the model hears it (else
    // both kinds could be committed off and every list would stay empty).
    const auto keepOneKind = [model](F2TableViewCellSwitch& personalCell, F2TableViewCellSwitch& suggestedCell) {
        if (suggestedCell.onOffSwitch()->isOn() || personalCell.onOffSwitch()->isOn()) return;
        personalCell.onOffSwitch()->setOn(true);
        if (model) model->setNewPersonalEnabledValue(true);
        // Undoes the lock set by the personal handler just before: with personal back on, the
        // suggested switch has to be movable again.
        suggestedCell.onOffSwitch()->setEnabled(true);
    };
    personal->onChange = [model, weakPersonal, weakSuggested, keepOneKind](bool on) {
        auto personalCell = weakPersonal.lock();
        auto suggestedCell = weakSuggested.lock();
        // The model is told before the cells are checked, so the value is not lost if a cell is
        // gone.
        if (model) model->setNewPersonalEnabledValue(on);
        if (!personalCell || !suggestedCell) return;
        // Turning personal off locks the suggested switch in its on position until personal is on
        // again.
        suggestedCell->onOffSwitch()->setEnabled(on);
        keepOneKind(*personalCell, *suggestedCell);
    };
    suggested->onChange = [model, weakPersonal, weakSuggested, weakTable, keepOneKind](bool on) {
        auto personalCell = weakPersonal.lock();
        auto suggestedCell = weakSuggested.lock();
        if (model) model->setNewSuggestedEnabledValue(on);
        if (!personalCell || !suggestedCell) return;
        personalCell->onOffSwitch()->setEnabled(on);
        auto owner = weakTable.lock();
        if (personalCell->onOffSwitch()->isOn() && owner) {
            // A count of 1 means that only the filter section is there. The checks keep the volume
            // section from being added twice, or removed when it is absent: switching on goes from
            // 1 to 2 sections, switching off from 2 back to 1.
            if (on && owner->sectionCount() == 1) {
                owner->addSection(createFlowControlSection(model), true);
            } else if (!on && owner->sectionCount() >= 2) {
                owner->removeSectionAtIndex(1, true);
            }
        }
        keepOneKind(*personalCell, *suggestedCell);
    };
    section->addRow(F2TableRow::rowWithCell(personal));
    section->addRow(F2TableRow::rowWithCell(suggested));
    return section;
}

std::shared_ptr<F2TableSection> F2ACSettingsFactory::createFlowControlSection(const std::shared_ptr<F2ACSettingsModel>& model) {
    auto section = F2TableSection::sectionWithTitle(kVolumeSectionTitle);
    auto selector = F2FlowSelectorView::f2ACFlowSelectorView();
    if (model) {
        // Comes before flowLevel() is read, since this section can be built again while the screen
        // is open, after the selector has already given the model a new level.
        model->updateFlowLevelToDirtyValue();
        selector->setSelectedIndex(model->flowLevel());
    }
    // Attached after the starting index is set, so that first selection is not reported to the
    // model as a change.
    selector->onChanged = [model](int index) {
        if (model) model->setNewFlowLevelValue(index);
    };
    auto cell = F2TableViewCell::create(TableViewCellStyle::Default);
    cell->setFrame({0, 0, selector->frame().size.width, selector->frame().size.height});
    cell->contentView()->addSubview(selector);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // The row height comes from the selector, as does the cell's frame, so the selector fits its
    // row exactly.
    section->addRow(F2TableRow::rowWithCell(cell, selector->frame().size.height));
    return section;
}

// This overload builds the list of applications; the one that also takes a push code builds the
// screen for a single application.
std::shared_ptr<F2TableViewController> F2ACSettingsFactory::settingsPushOptionsViewControllerWithModel(
    const std::shared_ptr<F2ACSettingsModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    auto table = F2Table::tableWithTitle("Alerts Settings");
    table->addSection(createAlertsFeedSettingsSection(model, userContext));
    auto screen = F2TableViewController::create(userContext, table, 1);
    screen->setTitle("Alerts Settings");
    return screen;
}

std::shared_ptr<F2TableSection> F2ACSettingsFactory::createAlertsFeedSettingsSection(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                                     const std::shared_ptr<F2UserContext>& userContext) {
    auto section = F2TableSection::sectionWithTitle("Push Notifications");
    // The rows are not in code order, so each carries its code explicitly instead of using its
    // position.
    const std::pair<const char*, unsigned> rows[] = {{"Market", 1}, {"Economic", 2}, {"News", 0}};
    for (const auto& [text, code] : rows) {
        auto cell = F2TableViewCell::create(TableViewCellStyle::Default);
        // Needed before the bell is added, because the bell is placed from the cell's frame: 320
        // by 44 puts it at x = 268, y = 0, and its flexible margins keep it at the right edge when
        // the cell is resized.
        cell->setFrame({0, 0, 320, 44});
        cell->textLabel()->setText(text);
        cell->setSelectionStyle(TableViewCellSelectionStyle::Default);
        // The returned options are not used here; the reads run before the bell asks the model for
        // its rule count.
        if (model) {
            if (code == 1) model->alrtReadPushOptions();
            if (code == 2) model->ecoReadPushOptions();
            if (code == 0) model->nlrtReadPushOptions();
        }
        // With interaction off the bell is only a sign, and a tap on it goes to the row, which
        // opens the rules screen.
        if (auto bell = F2ACSettingsBellIndicator::bellIndicatorForCell(*cell, code, model)) bell->setUserInteractionEnabled(false);
        auto row = F2TableRow::rowWithCell(cell);
        // Copied to a plain variable because C++17 does not let a lambda capture a structured
        // binding by name.
        const unsigned pushCode = code;
        row->didSelect = [model, userContext, pushCode](F2TableRow& selected) {
            // Each tap builds a new screen, which reads the push options and refreshes its
            // definitions again.
            showViewController(settingsPushOptionsViewControllerWithModel(model, pushCode, userContext), selected);
        };
        section->addRow(row);
    }
    return section;
}

// Gives null for a code above 2, which showViewController() ignores.
F2ACSettingsFactory::Screen F2ACSettingsFactory::settingsPushOptionsViewControllerWithModel(const std::shared_ptr<F2ACSettingsModel>& model,
                                                                                          unsigned pushOptions,
                                                                                          const std::shared_ptr<F2UserContext>& userContext) {
    return F2ACPushNotificationsViewController::initWithModel(model, pushOptions, userContext);
}

void F2ACSettingsFactory::showViewController(const Screen& controller, F2TableRow& row) {
    if (!controller) return;
    const auto owner = row.viewController();
    // On an iPad, a row whose screen is not inside a modal opens its detail on the app stack. A
    // modal owner, or one without an app stack, falls through to the navigation controller below.
    if (F2ACUI::isPad() && owner && !owner->presentingViewController()) {
        if (auto item = F2ViewControllerAppStack::stackItem(controller)) {
            item->setHidesMasterView(false);
            item->setHidesMasterViewWhenNotRoot(false);
        }
        if (auto stack = F2ViewControllerAppStack::appStack(owner)) {
            stack->pushViewController(controller, F2AppStackContextDetail, true);
            // Leaves here so that the same screen is not pushed a second time on the navigation
            // controller.
            return;
        }
    }
    // Used on other devices and as the fallback on an iPad. If the row has no screen, or that
    // screen has no navigation controller, nothing is shown.
    if (const auto navigation = owner ? owner->navigationController() : nullptr) navigation->pushViewController(controller, true);
}
