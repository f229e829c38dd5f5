#include "src/mail/ui/lists/F2MessageListHooks.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"

F2MessageListHooks& F2MessageListHooks::shared() {
    static F2MessageListHooks hooks;
    return hooks;
}

void F2MessageListHooks::showNotAvailable() {
    auto alert = F2AlertView::create("MSG", kNotAvailableText);
    alert->addButtonWithTitle("OK", [] {});
    alert->show();
}

void F2MessageListHooks::push(const Screen& from, const Screen& to, bool animated, int context) {
    if (!from || !to) return;
    if (auto stack = F2ViewControllerAppStack::appStack(from)) {
        stack->pushViewController(to, context, animated);
    } else if (auto navigation = from->navigationController()) {
        navigation->pushViewController(to, animated);
    }
}
