/*
 * Provides a text-message screen that acts as its own compose delegate. create sets the delegate
 * once a shared pointer to the controller exists, the composer adds the recipients, and the finish
 * call reaches the presenter, if there is one, to dismiss the screen.
 */
#include "src/contacts/ui/F2SMSViewController.h"

std::shared_ptr<F2SMSViewController> F2SMSViewController::create() {
    auto controller = std::make_shared<F2SMSViewController>();
    controller->setMessageComposeDelegate(controller);
    return controller;
}

void F2SMSViewController::messageComposeViewControllerDidFinish(platform::ui::MessageComposeViewController& controller,
                                                                 platform::ui::MessageComposeResult) {
    if (const auto presenter = controller.presentingViewController()) presenter->dismissViewController(true);
}

std::shared_ptr<platform::ui::ViewController> F2SMSViewControllerComposer::smsViewController(
    const std::vector<std::string>& recipients) {
    auto controller = F2SMSViewController::create();
    controller->setRecipients(recipients);
    return controller;
}
