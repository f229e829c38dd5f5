#pragma once

namespace platform::remotedesktop {

// The kit's session settings, read from the user defaults each time one is made (so a value
// stored there is what the next settings object and the next session see).
class Settings {
public:
    static constexpr const char* kAudioStreamKey = "settings_audio_stream";

    Settings();
    // Whether the session's audio is streamed to the device (off unless stored).
    bool audioStream() const { return audioStream_; }
    void setAudioStream(bool stream) { audioStream_ = stream; }

private:
    bool audioStream_ = false;
};

}  // namespace platform::remotedesktop
