#include "platform/remotedesktop/Settings.h"

#include "platform/foundation/UserDefaults.h"

namespace platform::remotedesktop {

Settings::Settings() : audioStream_(UserDefaults::standard().boolValue(kAudioStreamKey)) {}

}  // namespace platform::remotedesktop
