#pragma once

#include <functional>
#include <memory>

namespace MSG {
struct cPersonage;
}
namespace platform::ui {
class Image;
class View;
}  // namespace platform::ui
class F2AppStackController;
class F2UserContext;
class KXAMessageManager;

// What the reader reaches of the contacts feature, which sits above mail: the person's card and
// the presence dots. The contacts module fills them; empty, a tapped person opens nothing and
// pills show no dot. Main thread.
struct F2MessageReaderHooks {
    std::function<void(const MSG::cPersonage& personage, const std::shared_ptr<platform::ui::View>& fromView,
                       const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
                       const std::shared_ptr<F2AppStackController>& appStack)>
        contactCard;
    std::function<std::shared_ptr<platform::ui::Image>(int presence)> presenceImage;

    static F2MessageReaderHooks& shared();
};
