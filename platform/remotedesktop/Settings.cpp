#include "platform/remotedesktop/Settings.h"

#include "platform/foundation/UserDefaults.h"

namespace platform::remotedesktop {

Settings::Settings()
    : audioStream_(UserDefaults::standard().boolValue(kAudioStreamKey)),
      extDisplay_(UserDefaults::standard().object(kExtDisplayKey).isNull() || UserDefaults::standard().boolValue(kExtDisplayKey)),
      tapFeedback_(UserDefaults::standard().object(kTapFeedbackKey).isNull() || UserDefaults::standard().boolValue(kTapFeedbackKey)) {}

}  // namespace platform::remotedesktop
