#include "platform/remotedesktop/Settings.h"

#include "platform/foundation/UserDefaults.h"

namespace platform::remotedesktop {

Settings::Settings()
    : audioStream_(UserDefaults::standard().boolValue(kAudioStreamKey)),
      extDisplay_(UserDefaults::standard().object(kExtDisplayKey).isNull() || UserDefaults::standard().boolValue(kExtDisplayKey)),
      tapFeedback_(UserDefaults::standard().object(kTapFeedbackKey).isNull() || UserDefaults::standard().boolValue(kTapFeedbackKey)),
      clientDrive_(UserDefaults::standard().boolValue(kClientDriveKey)),
      useUnicodeKB_(UserDefaults::standard().boolValue(kUnicodeKeyboardKey)),
      scrollingOn_(UserDefaults::standard().boolValue(kScrollingKey)) {
    const auto& defaults = UserDefaults::standard();
    if (defaults.object(kResolutionHorizontalKey).isNumber() && defaults.object(kResolutionVerticalKey).isNumber()) {
        resolution_.h = static_cast<int>(defaults.object(kResolutionHorizontalKey).doubleValue());
        resolution_.v = static_cast<int>(defaults.object(kResolutionVerticalKey).doubleValue());
    }
    if (defaults.object(kResolutionKey).isNumber()) screenResolution_ = static_cast<int>(defaults.object(kResolutionKey).doubleValue());
}

}  // namespace platform::remotedesktop
