#include "src/web/ui/KXAWebModule.h"

#include "src/foundation/UserService/KXAUserService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/web/TarvoWeb/TarvoWebPackage.h"
#include "src/web/TarvoWeb/TarvoWebStoreTables.h"
#include "src/web/ui/Web/F2WebApp.h"

namespace {

// Every web package keeps a store and a cache per user: a log-off with wipe takes them out.
class WebPackageStoresService final : public KXAUserService {
public:
    std::string userServiceName() const override { return "web package stores"; }
    void wipe() override { TarvoWebStoreTables::wipeFiles(std::nullopt); }
};

}  // namespace

void registerWebModule(KXAModuleRegistry& modules) {
    modules.addUserService("web package stores", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) {
        return std::make_shared<WebPackageStoresService>();
    });
}

void installWebComposition(F2UserContextHooks& hooks) {
    hooks.makeWebApp = [](F2UserContext& context, const std::string& packageName) -> std::optional<F2UserContextHooks::WebApp> {
        auto self = std::static_pointer_cast<F2UserContext>(context.shared_from_this());
        auto app = F2WebApp::create(self, packageName);
        if (!app) return std::nullopt;
        return F2UserContextHooks::WebApp{app, app->package()->internal()};
    };
}
