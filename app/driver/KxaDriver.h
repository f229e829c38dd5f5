#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/input/Gestures.h"

struct KxaCommand;

// The device driver: runs a person's gestures, the system's events and requests to look on the
// application's screens, one input line at a time, and tells when the screen changes. Output goes
// through `say`, one line at a time; what the screen shows is outside text and is made safe
// before it is said. Main thread.
class KxaDriver {
public:
    struct Options {
        platform::ui::input::Gestures::Pace pace = platform::ui::input::Gestures::Pace::RealTime;
        // Where "png" without a file writes, and where a picture of each new screen goes when
        // `pngEachScreen` is set. Empty: the current folder.
        std::filesystem::path screensFolder;
        bool pngEachScreen = false;
        std::function<void(const std::string&)> say;
        // "echo TEXT"; without one the text is said back.
        std::function<void(const std::string&)> echo;
        // Whether the program is asked to end (a quit signal): a real-time "wait" or "wait-for"
        // under way then ends at once, without an error.
        std::function<bool()> interrupted;
    };

    enum class Outcome { Continue, Quit };

    explicit KxaDriver(Options options);

    // Parses and runs one line; a line that is no command, or a gesture that cannot be made
    // (nothing shows that text, nothing takes typing), is said as an "error: " line.
    Outcome runLine(const std::string& line);
    Outcome run(const KxaCommand& command);

    // How the application's screens name themselves: an accessibility identifier with this prefix.
    static constexpr const char* kScreenIdPrefix = "kxat.screen.";

    // The screen showing now, as an id: the identifier of the last shown view named as a screen
    // in the topmost window that has one; else the class of the view controller on top of the key
    // window (through presented screens, navigation and a root's one child), else the class of
    // the top window's first view; empty when no window shows.
    static std::string currentScreenId();
    // Says "screen: ID" when the screen changed since the last look (and writes its picture when
    // asked to); whether it changed.
    bool noticeScreenChange();

    platform::ui::input::Gestures& gestures() { return gestures_; }

private:
    void say(const std::string& line) const;
    void sayLines(std::string_view text, std::string_view firstPrefix = {}) const;
    void tapTarget(const KxaCommand& command, bool longPress);
    void settleBeforeTouch();
    // The window that takes touches at a point of the screen, and the point in it.
    static std::pair<std::shared_ptr<platform::ui::View>, platform::ui::Point> windowPoint(platform::ui::Point screenPoint);
    void pressAtPoints(const KxaCommand& command);
    void back();
    std::filesystem::path pngPath(const std::string& requested);

    Options options_;
    platform::ui::input::Gestures gestures_;
    std::string lastScreen_;
    unsigned pictures_ = 0;
};
