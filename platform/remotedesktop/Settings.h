#pragma once

namespace platform::remotedesktop {

// The kit's session settings, read from the user defaults each time one is made (so a value
// stored there is what the next settings object and the next session see).
class Settings {
public:
    static constexpr const char* kAudioStreamKey = "settings_audio_stream";
    static constexpr const char* kExtDisplayKey = "settings_ext_display";
    static constexpr const char* kTapFeedbackKey = "settings_tap_feedback";

    Settings();
    // Whether the session's audio is streamed to the device (off unless stored).
    bool audioStream() const { return audioStream_; }
    void setAudioStream(bool stream) { audioStream_ = stream; }
    // Whether a connected external display mirrors the desktop (on unless stored off).
    bool extDisplay() const { return extDisplay_; }
    void setExtDisplay(bool on) { extDisplay_ = on; }
    // Whether a tap shows the click feedback on the desktop (on unless stored off).
    bool tapFeedback() const { return tapFeedback_; }
    void setTapFeedback(bool on) { tapFeedback_ = on; }

private:
    bool audioStream_ = false;
    bool extDisplay_ = true;
    bool tapFeedback_ = true;
};

}  // namespace platform::remotedesktop
