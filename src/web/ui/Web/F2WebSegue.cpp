/*
 * Builds the segues that bring a web app's pages onto an app stack. Each builder only records what
 * to open; the page itself is created inside the perform closure, from the user context and stack
 * the segue carries at that moment. A launch lays out master and detail, while a link to a page
 * lands softly or hard depending on the package's landing mode. Without a stack, a performed segue
 * does nothing.
 */
#include "src/web/ui/Web/F2WebSegue.h"

#include <algorithm>
#include <cctype>

#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebRootViewController.h"

namespace {

// Folds case so that app names compare equal as "News" and "NEWS". The unsigned char parameter
// matters: tolower is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
std::string segueLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

namespace F2WebSegue {

std::shared_ptr<F2Segue> launchSegueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::string& filename,
                                               const std::optional<std::string>& data) {
    auto segue = F2Segue::segueWithApp(app->name());
    segue->setRequiresDefaultApp(true);
    // Held weakly so that a stored segue doesn't keep the app alive; if the app is gone by the
    // time it performs, nothing opens.
    const std::weak_ptr<F2WebApp> weakApp = app;
    segue->setPerform([weakApp, filename, data](F2Segue& performed) {
        const auto app = weakApp.lock();
        const auto stack = performed.appStack();
        if (!app || !stack || stack->state() != 0) return;
        const auto context = performed.userContext();
        auto master = F2WebRootViewController::create(context, app->name(), filename, std::nullopt, F2WebLayoutMaster);
        // Master is only a suggestion, and the created page's layout tells what it became. If it
        // stayed master, a second page of the same file fills the detail side and carries the
        // data; otherwise the one page goes to the detail context alone.
        if (master->layout() == F2WebLayoutMaster) {
            stack->pushViewController(master, performed.animated());
            auto detail = F2WebRootViewController::create(context, app->name(), filename, data, F2WebLayoutDetail);
            stack->setViewController(detail, F2AppStackContextDetail, performed.animated());
        } else {
            stack->setViewController(master, F2AppStackContextDetail, performed.animated());
        }
    });
    return segue;
}

std::shared_ptr<F2Segue> segueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::optional<std::string>& filename,
                                         const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom) {
    // Only landing mode 1 lands softly; an app with no package, or with another mode, lands hard.
    if (app->package() && app->package()->landingMode() == 1) return softLandSegueWithWebApp(app, filename, data, linkedFrom);
    return hardLandSegueWithWebApp(app, filename, data, linkedFrom);
}

std::shared_ptr<F2Segue> softLandSegueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::optional<std::string>& filename,
                                                 const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom) {
    auto segue = F2Segue::segueWithApp(app->name());
    segue->setRequiresDefaultApp(false);
    // The closure copies the name rather than the app, so it works even if the app object is
    // released first.
    const std::string name = app->name();
    segue->setPerform([name, filename, data, linkedFrom](F2Segue& performed) {
        const auto stack = performed.appStack();
        if (!stack) return;
        auto page = F2WebRootViewController::create(performed.userContext(), name, filename, data, F2WebLayoutDetail);
        page->setLinkedFrom(linkedFrom);
        // When the stack already belongs to this app, the page is set on the detail context; over
        // another app, or a stack with no app, it is pushed instead.
        if (stack->app() && segueLower(stack->app()->name()) == segueLower(name))
            stack->setViewController(page, F2AppStackContextDetail, performed.animated());
        else
            stack->pushViewController(page, F2AppStackContextDetail, performed.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> hardLandSegueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::optional<std::string>& filename,
                                                 const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom) {
    auto segue = F2Segue::segueWithApp(app->name());
    segue->setRequiresDefaultApp(true);
    const std::string name = app->name();
    segue->setPerform([name, filename, data, linkedFrom](F2Segue& performed) {
        const auto stack = performed.appStack();
        if (!stack) return;
        auto page = F2WebRootViewController::create(performed.userContext(), name, filename, data, F2WebLayoutDetail);
        page->setLinkedFrom(linkedFrom);
        // Set before the page reaches the stack, so the flag is already in place when its view
        // callbacks run.
        page->setRecreateNavigationStackOnLaunch(true);
        // Both contexts go back to their roots before the page is set, since popping afterwards
        // could remove it. The pops are unanimated, leaving one visible transition, which animates
        // whatever the segue's own setting.
        stack->popToRootViewControllerAnimated(false, F2AppStackContextMaster);
        stack->popToRootViewControllerAnimated(false, F2AppStackContextDetail);
        stack->setViewController(page, F2AppStackContextDetail, true);
    });
    return segue;
}

}  // namespace F2WebSegue
