#pragma once

#include <memory>
#include <optional>
#include <string>

class F2Segue;
class F2WebApp;

// The segues that open a web app's pages on an app stack.
namespace F2WebSegue {

// The app's own stack: nothing when it was shown before; otherwise the start page (master and
// detail on a pad with a split-screen package, the data going to the detail page only).
std::shared_ptr<F2Segue> launchSegueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::string& filename,
                                               const std::optional<std::string>& data);
// Soft land when the package lands soft, else hard land.
std::shared_ptr<F2Segue> segueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::optional<std::string>& filename,
                                         const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom);
// On whatever stack shows: replaces its detail page when it is the package's, else pushes.
std::shared_ptr<F2Segue> softLandSegueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::optional<std::string>& filename,
                                                 const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom);
// On the app's own stack, alone, rebuilding the pages beneath from the page's first stack description.
std::shared_ptr<F2Segue> hardLandSegueWithWebApp(const std::shared_ptr<F2WebApp>& app, const std::optional<std::string>& filename,
                                                 const std::optional<std::string>& data, const std::optional<std::string>& linkedFrom);

}  // namespace F2WebSegue
