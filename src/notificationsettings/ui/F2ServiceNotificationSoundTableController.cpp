/*
 * Hosts a table screen and, as it is about to disappear, runs the callback its sound table
 * carries.
 */
#include "src/notificationsettings/ui/F2ServiceNotificationSoundTableController.h"

#include "src/notificationsettings/ui/F2SoundTable.h"

std::shared_ptr<F2ServiceNotificationSoundTableController> F2ServiceNotificationSoundTableController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2Table> dataTable) {
    return std::make_shared<F2ServiceNotificationSoundTableController>(userContext, std::move(dataTable), 1);
}

void F2ServiceNotificationSoundTableController::viewWillDisappear(bool animated) {
    F2TableViewController::viewWillDisappear(animated);
    // A table of another type, or one with no callback set, is passed over silently.
    if (const auto table = std::dynamic_pointer_cast<F2SoundTable>(dataTable()); table && table->willDisappear) table->willDisappear();
}
