// Fuzz target for the terminal login's replies as the login screen handles them: the first byte
// picks the reply (the password step's, the resumed session's or the V-Fob step's), the rest is its
// body. Whatever arrives, the screen shows an error or moves on (each alert is dismissed after).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"

namespace {

// The bundle the screen's layout comes from, and a device home of its own for the keychain.
bool loginRepliesSetUp() {
    platform::Bundle::setMain(KXA_FUZZ_RESOURCES);
    const auto home = std::filesystem::temp_directory_path() / ("kxa-fuzz-login-" + std::to_string(::getpid()));
    platform::DeviceHome::use(home);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("kxa-fuzz-login-" + std::to_string(::getpid())), error);
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = loginRepliesSetUp();
    (void)ready;
    if (size == 0) return 0;
    const platform::Data reply(data + 1, data + size);
    auto login = F2ReceiverAuthenticationController::create(nullptr, std::string("Pa55-word"));
    (void)login->view();
    switch (data[0] % 3) {
        case 0: login->handlePasswordResponse(reply); break;
        case 1: login->handleSessionResponse(reply, "sessionResumeResponse"); break;
        default: login->handleSessionResponse(reply, "loginWithVfobResponse"); break;
    }
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    platform::RunLoop::main().pump();
    return 0;
}
