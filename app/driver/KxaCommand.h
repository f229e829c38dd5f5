#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/app/Device.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/input/Gestures.h"

// What a gesture is aimed at: a shown text, an accessibility id ("#ID") or a point of the screen
// ("X,Y").
struct KxaTarget {
    enum class Kind { Text, Id, Point };
    Kind kind = Kind::Text;
    std::string value;  // the text or the id
    platform::ui::Point point;

    bool operator==(const KxaTarget&) const = default;
};

// One line of the device driver's input: a person's gesture, a system event or a request to look.
struct KxaCommand {
    enum class Kind {
        Screen, Png, Tap, Long, Type, Return, Delete, Swipe, Edge, Back, Rotate, Background, Foreground,
        Sleep, Wait, WaitFor, MemoryWarning, Notification, Url, Pasteboard, Echo, Help, Quit,
        Pinch, DoubleTap, Drag, Key, Location, Pick, Keyboard, Shift
    };
    using Direction = platform::ui::input::Gestures::Direction;
    using Edge = platform::ui::input::Gestures::Edge;

    Kind kind = Kind::Help;
    std::string text;                 // type, echo, wait-for, url; the file of png (empty: chosen)
    platform::Value payload;          // notification: the remote notification's dictionary
    std::optional<KxaTarget> target;  // tap, long, pinch, double-tap; swipe's optional one
    // long X,Y: the second finger's point; drag: from `target`'s point to this one.
    std::optional<platform::ui::Point> point2;
    double factor = 1;                // pinch
    int year = 0, month = 0, day = 0;  // pick
    // location: where the device now is (degrees), or none when the user refuses location use.
    std::optional<platform::ui::Point> position;  // x latitude, y longitude
    std::optional<double> gestureSeconds;  // long X,Y and drag: how long the fingers take
    double seconds = 0;               // sleep, wait, wait-for
    std::size_t count = 1;            // delete, key
    platform::ui::CaretMove caretMove = platform::ui::CaretMove::Left;  // key
    bool shift = false;                                                 // key
    bool on = false;  // keyboard: a hardware keyboard docked; shift: the on-screen Shift engaged
    Direction direction = Direction::Left;
    Edge edge = Edge::Left;
    platform::DeviceOrientation orientation = platform::DeviceOrientation::Portrait;
};

// A line that is not a command; the message says why, in the words of the help.
class KxaCommandError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Parses one line. A blank line is no command (std::nullopt); anything else that is not a command
// of the help throws KxaCommandError. Waits are bounded: `wait-for` defaults to 10 seconds.
std::optional<KxaCommand> parseKxaCommand(std::string_view line);

// The commands, one a line, for "help".
const char* kxaCommandHelp();
