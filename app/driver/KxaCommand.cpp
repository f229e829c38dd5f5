/*
 * Turns one line of text into a KxaCommand and holds the help text for the same commands. The
 * first word is looked up in a table to get the kind, and a switch then reads the rest of the line
 * by that kind's own rules, using small helpers for numbers, points and targets. A blank line
 * gives no command; a malformed one throws KxaCommandError with a message that says what was
 * expected. Nothing is carried out here and nothing is kept from one line to the next. A new
 * command needs its Kind, a table entry, a case and a help line.
 */
#include "app/driver/KxaCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Url.h"

namespace {

constexpr double kKxaDefaultWaitForSeconds = 10;
// A day for a wait, ten years for a sleep: beyond that a number is a mistake.
constexpr double kKxaMaxWaitSeconds = 86'400;
// 315,360,000 seconds, with no leap days counted.
constexpr double kKxaMaxSleepSeconds = 10 * 365 * 86'400.0;
// Also bounds the repeat count of `key`.
constexpr std::size_t kKxaMaxDeletes = 10'000;
// A gesture held longer than a minute is a mistake.
constexpr double kKxaMaxGestureSeconds = 60;

// The result is a view into the caller's text, not a copy, so it must not outlive it. For " a b\r"
// the first kept character is at 1 and the last at 3, which gives the three characters "a b"; a
// text of blanks alone gives an empty view.
std::string_view kxaTrim(std::string_view text) {
    const auto blank = " \t\r\n";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// The first word and the rest, trimmed.
std::pair<std::string_view, std::string_view> kxaSplitWord(std::string_view text) {
    // Trimming first means the text starts with a word, so an empty first word can only mean that
    // the whole text was blank.
    text = kxaTrim(text);
    const auto end = text.find_first_of(" \t");
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), kxaTrim(text.substr(end))};
}

// Accepts a text only when all of it is one finite number. from_chars skips no leading blanks and
// takes no plus sign, so " 5" and "+5" fail, as does the empty text.
std::optional<double> kxaNumber(std::string_view text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The `at != end` test refuses "5s", where the number stops before the end. from_chars also
    // reads "inf" and "nan" without an error, so isfinite has to turn those away.
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Both ends of the range are allowed. `command` is there for the message, so that the error names
// the word the person typed.
double kxaSeconds(std::string_view word, std::string_view command, double max) {
    auto value = kxaNumber(word);
    if (!value || *value < 0 || *value > max) {
        throw KxaCommandError(std::string(command) + " takes a number of seconds from 0 to " +
                              std::to_string(static_cast<long long>(max)) + ", not \"" + std::string(word) + "\"");
    }
    return *value;
}

// "X,Y" (no blanks inside, so that it is one word).
std::optional<platform::ui::Point> kxaPoint(std::string_view word) {
    const auto comma = word.find(',');
    if (word.empty() || comma == std::string_view::npos) return std::nullopt;
    auto x = kxaNumber(word.substr(0, comma));
    // A comma at the end leaves an empty second part, which is no number. In "1,2,3" the second
    // part is "2,3", which kxaNumber refuses because of what follows the 2.
    auto y = kxaNumber(word.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return platform::ui::Point{*x, *y};
}

// The order of the tests decides what an ambiguous text means: an id first, then a point, then
// plain text. "Hello, world" has a comma but no numbers, so it stays text, while "10, 20" becomes
// a point, blank included. A lone "#" is text.
KxaTarget kxaTarget(std::string_view text, std::string_view command) {
    if (text.empty()) throw KxaCommandError(std::string(command) + " needs what to touch: TEXT, #ID or X,Y");
    if (text.front() == '#' && text.size() > 1) return {KxaTarget::Kind::Id, std::string(text.substr(1)), {}};
    if (auto comma = text.find(','); comma != std::string_view::npos) {
        auto x = kxaNumber(kxaTrim(text.substr(0, comma)));
        auto y = kxaNumber(kxaTrim(text.substr(comma + 1)));
        if (x && y) return {KxaTarget::Kind::Point, {}, {*x, *y}};
    }
    return {KxaTarget::Kind::Text, std::string(text), {}};
}

void kxaNoArguments(std::string_view rest, std::string_view command) {
    if (!rest.empty()) throw KxaCommandError(std::string(command) + " takes nothing after it");
}

}  // namespace

// The words used while parsing are views into `line`, so whatever the command keeps as text is
// copied into a std::string before this returns.
std::optional<KxaCommand> parseKxaCommand(std::string_view line) {
    using Kind = KxaCommand::Kind;
    auto [word, rest] = kxaSplitWord(line);
    if (word.empty()) return std::nullopt;
    // Built at the first call and reused. The keys view string literals, which live as long as the
    // program. The lookup is exact, so "Tap" is an unknown command.
    static const std::map<std::string_view, Kind> kinds = {
        {"screen", Kind::Screen}, {"png", Kind::Png}, {"tap", Kind::Tap}, {"long", Kind::Long},
        {"type", Kind::Type}, {"return", Kind::Return}, {"delete", Kind::Delete}, {"swipe", Kind::Swipe},
        {"edge", Kind::Edge}, {"back", Kind::Back}, {"rotate", Kind::Rotate}, {"background", Kind::Background},
        {"foreground", Kind::Foreground}, {"sleep", Kind::Sleep}, {"wait", Kind::Wait}, {"wait-for", Kind::WaitFor},
        {"memory-warning", Kind::MemoryWarning}, {"notification", Kind::Notification}, {"url", Kind::Url}, {"pasteboard", Kind::Pasteboard},
        {"echo", Kind::Echo}, {"help", Kind::Help}, {"quit", Kind::Quit},
        {"pinch", Kind::Pinch}, {"double-tap", Kind::DoubleTap}, {"drag", Kind::Drag}, {"key", Kind::Key},
        {"location", Kind::Location}, {"pick", Kind::Pick}, {"keyboard", Kind::Keyboard}, {"shift", Kind::Shift},
    };
    auto found = kinds.find(word);
    if (found == kinds.end()) throw KxaCommandError("unknown command \"" + std::string(word) + "\" (try help)");
    KxaCommand command;
    command.kind = found->second;
    // There is no default case, so a compiler that checks switches over enums can point out a Kind
    // that was added without one.
    switch (command.kind) {
        case Kind::Screen:
        case Kind::Return:
        case Kind::Back:
        case Kind::Background:
        case Kind::Foreground:
        case Kind::MemoryWarning:
        case Kind::Help:
        case Kind::Quit: kxaNoArguments(rest, word); break;
        // The file name is optional, so an empty text is passed on and not refused.
        case Kind::Png: command.text = std::string(rest); break;
        case Kind::Tap:
        case Kind::DoubleTap: command.target = kxaTarget(rest, word); break;
        case Kind::Long: {
            // long X,Y [X2,Y2] [SECONDS]: one or two fingers held at points of the screen.
            auto [first, more] = kxaSplitWord(rest);
            // When the first word is no point, everything after `long` is the target and no
            // seconds are read: "long Save 2" looks for the text "Save 2".
            auto point = kxaPoint(first);
            if (!point) {
                command.target = kxaTarget(rest, word);
                break;
            }
            command.target = KxaTarget{KxaTarget::Kind::Point, {}, *point};
            auto [second, last] = kxaSplitWord(more);
            // Starts as all that follows the first point and shrinks when a second point is found.
            // "long 10,20 2" keeps "2"; "long 10,20 30,40 2" first has "30,40 2" here and then
            // "2".
            std::string_view secondsWord = more;
            if (auto p2 = kxaPoint(second)) {
                command.point2 = *p2;
                secondsWord = last;
            }
            // More than one word left over means an extra argument or a bad second point, as in
            // "long 10,20 30 2", where "30" has no comma.
            if (secondsWord.find_first_of(" \t") != std::string_view::npos) {
                throw KxaCommandError("long takes X,Y [X2,Y2] [SECONDS]");
            }
            if (!secondsWord.empty()) command.gestureSeconds = kxaSeconds(secondsWord, word, kKxaMaxGestureSeconds);
            break;
        }
        case Kind::Pinch: {
            // The last word is the factor; the rest is what to pinch.
            const auto space = rest.find_last_of(" \t");
            // With a single word there is no blank, so the factor stays unset and the next line
            // throws. That is what makes `space` a valid position when the target is cut out
            // below: "pinch Price chart 2" gives the target "Price chart" and the factor 2.
            auto factor = space == std::string_view::npos ? std::nullopt : kxaNumber(rest.substr(space + 1));
            if (!factor || *factor <= 0.1 || *factor > 10) throw KxaCommandError("pinch takes TEXT|#ID and a factor from 0.1 to 10");
            command.target = kxaTarget(kxaTrim(rest.substr(0, space)), word);
            // Checked after kxaTarget, because that is where a text such as "10,20" turns out to
            // be a point.
            if (command.target->kind == KxaTarget::Kind::Point) throw KxaCommandError("pinch takes TEXT or #ID");
            command.factor = *factor;
            break;
        }
        case Kind::Drag: {
            auto [from, more] = kxaSplitWord(rest);
            auto [to, seconds] = kxaSplitWord(more);
            auto p1 = kxaPoint(from);
            auto p2 = kxaPoint(to);
            // Whatever follows the second point lands in `seconds`, so a blank inside it means too
            // many words. An empty one is fine and leaves gestureSeconds as it was initialized.
            if (!p1 || !p2 || seconds.find_first_of(" \t") != std::string_view::npos) {
                throw KxaCommandError("drag takes X1,Y1 X2,Y2 [SECONDS]");
            }
            command.target = KxaTarget{KxaTarget::Kind::Point, {}, *p1};
            command.point2 = *p2;
            if (!seconds.empty()) command.gestureSeconds = kxaSeconds(seconds, word, kKxaMaxGestureSeconds);
            break;
        }
        case Kind::Location: {
            // location LAT,LON: the device is there; location denied: the user refuses location use.
            if (rest == "denied") break;
            // Leaving the position unset is how the command carries "denied". Otherwise x holds
            // the latitude and y the longitude, hence the limits of 90 and 180. kxaPoint takes no
            // blanks, so "48, 11" is refused.
            auto position = kxaPoint(rest);
            if (!position || std::abs(position->x) > 90 || std::abs(position->y) > 180) {
                throw KxaCommandError("location takes LAT,LON (degrees) or denied");
            }
            command.position = position;
            break;
        }
        case Kind::Pick: {
            // pick YYYY-MM-DD: the day the date picker's wheels are turned to.
            const std::string text(rest);
            int y = 0, m = 0, d = 0;
            char tail = 0;
            // sscanf alone is too lenient, since %d skips blanks and takes signs. The length, the
            // two dash positions and the character check pin the shape down, so "2024-3-05" fails
            // with its nine characters. "2024--1-05" has the right shape but reads the month as
            // -1, which the range check refuses. `tail` catches anything after the day: it would
            // make the result 4.
            if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
                std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 || y < 1 || m < 1 || m > 12 || d < 1 || d > 31 ||
                text.find_first_not_of("0123456789-") != std::string::npos) {
                throw KxaCommandError("pick takes a day YYYY-MM-DD");
            }
            command.year = y;
            command.month = m;
            command.day = d;
            break;
        }
        case Kind::Type:
            // Typed as given, inner spaces included; the line's ends are not part of it.
            if (rest.empty()) throw KxaCommandError("type needs the text to type");
            command.text = std::string(rest);
            break;
        case Kind::Echo: command.text = std::string(rest); break;
        case Kind::Notification: {
            // The whole rest is parsed, blanks included, and an array or a bare value is refused
            // even when it is valid JSON.
            auto payload = platform::JsonSerialization::tryParse(rest);
            if (!payload || !payload->isDictionary()) throw KxaCommandError("notification takes a JSON object");
            command.payload = std::move(*payload);
            break;
        }
        case Kind::Pasteboard:
            if (rest.empty()) throw KxaCommandError("pasteboard takes the path of a file");
            command.text = std::string(rest);
            break;
        case Kind::Url:
            // Parsed here just as a check; the command keeps the text. A relative URL has no
            // scheme and is refused.
            if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos || !platform::Url::parse(rest) ||
                platform::Url::parse(rest)->scheme().empty()) {
                throw KxaCommandError("url takes one absolute URL");
            }
            command.text = std::string(rest);
            break;
        case Kind::Delete:
            if (!rest.empty()) {
                auto n = kxaNumber(rest);
                // Comes before the cast, which would silently cut off a fraction. "2.5" is
                // refused, while "1e3" is a whole number and counts as 1000. Without an argument
                // the count stays as KxaCommand initializes it.
                if (!n || *n < 1 || *n > kKxaMaxDeletes || std::floor(*n) != *n) {
                    throw KxaCommandError("delete takes a count from 1 to " + std::to_string(kKxaMaxDeletes));
                }
                command.count = static_cast<std::size_t>(*n);
            }
            break;
        case Kind::Key: {
            static const std::map<std::string_view, platform::ui::CaretMove> keys = {
                {"left", platform::ui::CaretMove::Left}, {"right", platform::ui::CaretMove::Right},
                {"up", platform::ui::CaretMove::Up}, {"down", platform::ui::CaretMove::Down},
                {"home", platform::ui::CaretMove::LineStart}, {"end", platform::ui::CaretMove::LineEnd}};
            auto [which, more] = kxaSplitWord(rest);
            auto [modifier, count] = kxaSplitWord(more);
            // Lets the count and `shift` come in either order. In "key left 3" the 3 first lands
            // in `modifier`; the swap moves it to `count` and leaves the modifier empty. "key left
            // 3 shift" ends up the same as "key left shift 3". In "key left 3 4" the swap puts the
            // 4 into `modifier`, and the next check throws.
            if (modifier != "shift" && !modifier.empty()) std::swap(modifier, count);
            const auto key = keys.find(which);
            if (key == keys.end() || (!modifier.empty() && modifier != "shift")) {
                throw KxaCommandError("key takes left, right, up, down, home or end, then shift and a count if wanted");
            }
            command.caretMove = key->second;
            command.shift = modifier == "shift";
            if (!count.empty()) {
                auto n = kxaNumber(count);
                if (!n || *n < 1 || *n > kKxaMaxDeletes || std::floor(*n) != *n) {
                    throw KxaCommandError("key takes left, right, up, down, home or end, then shift and a count if wanted");
                }
                command.count = static_cast<std::size_t>(*n);
            }
            break;
        }
        case Kind::Swipe: {
            static const std::map<std::string_view, KxaCommand::Direction> directions = {
                {"left", KxaCommand::Direction::Left}, {"right", KxaCommand::Direction::Right},
                {"up", KxaCommand::Direction::Up}, {"down", KxaCommand::Direction::Down}};
            auto [which, target] = kxaSplitWord(rest);
            auto direction = directions.find(which);
            if (direction == directions.end()) throw KxaCommandError("swipe takes left, right, up or down");
            command.direction = direction->second;
            // The target is optional and may have several words, since all that follows the
            // direction belongs to it.
            if (!target.empty()) command.target = kxaTarget(target, word);
            break;
        }
        case Kind::Edge:
            if (rest == "left") {
                command.edge = KxaCommand::Edge::Left;
            } else if (rest == "right") {
                command.edge = KxaCommand::Edge::Right;
            } else {
                throw KxaCommandError("edge takes left or right");
            }
            break;
        case Kind::Rotate:
            if (rest == "portrait") {
                command.orientation = platform::DeviceOrientation::Portrait;
            } else if (rest == "landscape") {
                command.orientation = platform::DeviceOrientation::LandscapeLeft;
            } else if (rest == "upside-down") {
                command.orientation = platform::DeviceOrientation::PortraitUpsideDown;
            } else {
                throw KxaCommandError("rotate takes portrait, landscape or upside-down");
            }
            break;
        case Kind::Keyboard:
            if (rest != "dock" && rest != "onscreen") throw KxaCommandError("keyboard takes dock or onscreen");
            // `keyboard` and `shift` share this field, so it has a meaning only together with the
            // kind: true is a docked keyboard here and an engaged Shift key there.
            command.on = rest == "dock";
            break;
        case Kind::Shift:
            if (rest != "on" && rest != "off") throw KxaCommandError("shift takes on or off");
            command.on = rest == "on";
            break;
        // An empty rest is no number, so `sleep` and `wait` without seconds are refused by
        // kxaSeconds.
        case Kind::Sleep: command.seconds = kxaSeconds(rest, word, kKxaMaxSleepSeconds); break;
        case Kind::Wait: command.seconds = kxaSeconds(rest, word, kKxaMaxWaitSeconds); break;
        case Kind::WaitFor: {
            // The last word is the time-out when it is a number; the rest is the text.
            command.seconds = kKxaDefaultWaitForSeconds;
            std::string_view text = rest;
            // A single word is the text even when it is a number: "wait-for 30" waits the default
            // time for "30" to show.
            if (auto space = rest.find_last_of(" \t"); space != std::string_view::npos) {
                auto last = rest.substr(space + 1);
                // "wait-for Sign in 30" waits up to 30 seconds for "Sign in". A text that itself
                // ends in a number needs a time-out after it: "wait-for Step 2" looks for "Step"
                // for 2 seconds, "wait-for Step 2 10" looks for "Step 2". A number out of range,
                // as in "wait-for Total -5", throws and is not taken as text.
                if (kxaNumber(last)) {
                    command.seconds = kxaSeconds(last, word, kKxaMaxWaitSeconds);
                    text = kxaTrim(rest.substr(0, space));
                }
            }
            if (text.empty()) throw KxaCommandError("wait-for needs the text to wait for");
            // A "#ID" is kept as written, with its #, because kxaTarget is not used for this
            // command.
            command.text = std::string(text);
            break;
        }
    }
    return command;
}

// The adjacent literals join into one string with static lifetime, so the caller frees nothing.
// The defaults and limits named in it are plain text and have to be changed by hand along with the
// constants above.
const char* kxaCommandHelp() {
    return "screen                       the visible windows as a text tree\n"
           "png [FILE]                   a picture of the screen (default: the home's screens/)\n"
           "tap TEXT|#ID|X,Y             a tap on what shows TEXT, the view with that id, or a point\n"
           "long TEXT|#ID                a long press\n"
           "long X,Y [X2,Y2] [SECONDS]   one finger held at X,Y (1 s); with X2,Y2 a second finger joins\n"
           "                             halfway and moves there (a chart keeps its tracking line)\n"
           "double-tap TEXT|#ID|X,Y      two taps in quick succession (a chart zooms out)\n"
           "pinch TEXT|#ID FACTOR        two fingers moved apart (FACTOR above 1) or together\n"
           "drag X1,Y1 X2,Y2 [SECONDS]   a finger moved from one point to another (0.5 s) and released\n"
           "                             at its speed (a chart glides on)\n"
           "pick YYYY-MM-DD              the wheels of the date picker on screen turned to that day\n"
           "type TEXT                    keystrokes into the field that has the focus\n"
           "return                       the keyboard's return key\n"
           "delete [N]                   the delete key, N times\n"
           "key left|right|up|down|home|end [shift] [N]\n"
           "                             an arrow (home, end: the line's start and end) N times, with\n"
           "                             shift extending the selection\n"
           "shift on|off                 the on-screen keyboard's Shift key engaged or released\n"
           "keyboard dock|onscreen       a hardware keyboard attached (the on-screen one stays down), or\n"
           "                             taken away\n"
           "swipe left|right|up|down [TARGET]\n"
           "edge left|right              a swipe in from the edge of the screen\n"
           "back                         the navigation bar's back button\n"
           "rotate portrait|landscape|upside-down\n"
           "background, foreground       the device's home button, and back to the application\n"
           "sleep SECONDS                the device put away for that long (its clock moves on)\n"
           "wait SECONDS                 let the application run\n"
           "wait-for TEXT|#ID [SECONDS]  until TEXT (as text or accessibility label, or the view with\n"
           "                             that id) shows (10 s at most by default)\n"
           "memory-warning               the system's memory warning\n"
           "notification JSON            a remote notification arrives; one with \"command\" is the one the\n"
           "                             person tapped, and the application comes to the front with it\n"
           "url URL                      another application opens URL in this one\n"
           "location LAT,LON             the device is at LAT,LON (degrees); location denied: use refused\n"
           "pasteboard PATH              another application copies the file at PATH (typed by its\n"
           "                             extension) to the general pasteboard\n"
           "echo TEXT                    the gateway's echo service\n"
           "help, quit                   this text; leave (as does the end of input)\n";
}
