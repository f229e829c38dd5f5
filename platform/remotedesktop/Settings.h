#pragma once

namespace platform::remotedesktop {

// The kit's session settings, read from the user defaults each time one is made (so a value
// stored there is what the next settings object and the next session see).
class Settings {
public:
    static constexpr const char* kAudioStreamKey = "settings_audio_stream";
    static constexpr const char* kExtDisplayKey = "settings_ext_display";
    static constexpr const char* kTapFeedbackKey = "settings_tap_feedback";
    static constexpr const char* kClientDriveKey = "settings_client_drive";
    static constexpr const char* kResolutionHorizontalKey = "settings_resolution_h";
    static constexpr const char* kResolutionVerticalKey = "settings_resolution_v";
    static constexpr const char* kUnicodeKeyboardKey = "settings_unicode_kb";
    static constexpr const char* kResolutionKey = "settings_resolution";
    static constexpr const char* kScrollingKey = "settings_scrolling";
    // The session screen's resolution setting: the desktop at the device's own points (zoom 1 at
    // the least), or any other value for a desktop fitted into the screen.
    static constexpr int kDeviceResolution = 1;

    // The session's asked resolution: h -1 takes the session file's size, -2 the screen's shape.
    struct ResolutionPoint {
        int v = -1;
        int h = -1;
    };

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
    // Whether the host may map the device's drives (off unless stored).
    bool clientDrive() const { return clientDrive_; }
    // The asked resolution (the session file's size unless stored).
    ResolutionPoint getResolutionAsPoint() const { return resolution_; }
    // How the session screen shows the desktop (kDeviceResolution unless stored).
    int resolution() const { return screenResolution_; }
    void setResolution(int resolution) { screenResolution_ = resolution; }
    // Whether the session menu offers its scroll control (off unless stored).
    bool scrollingOn() const { return scrollingOn_; }
    // Whether typed text goes to the host as characters rather than key codes (off unless stored).
    bool useUnicodeKB() const { return useUnicodeKB_; }

private:
    bool audioStream_ = false;
    bool extDisplay_ = true;
    bool tapFeedback_ = true;
    bool clientDrive_ = false;
    ResolutionPoint resolution_;
    int screenResolution_ = kDeviceResolution;
    bool useUnicodeKB_ = false;
    bool scrollingOn_ = false;
};

}  // namespace platform::remotedesktop
