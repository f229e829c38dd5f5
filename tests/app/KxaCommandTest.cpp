/*
 * Fixes the text syntax that parseKxaCommand accepts and the three ways it can answer: a filled
 * command, an empty result for a blank line, or a KxaCommandError that says what was expected.
 * Accepted lines are compared field by field through a table, with separate checks for fields the
 * table doesn't hold. Refused lines are matched against part of their message, and a last table
 * covers the caret keys.
 */
#include "app/driver/KxaCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Kind = KxaCommand::Kind;

// One accepted line and the fields compared for each row. Values that belong to a single kind of
// command, such as a direction, a factor or a second point, are checked after the loop.
struct Good {
    std::string line;
    Kind kind;
    std::string text;
    // Stays empty for commands that touch nothing in particular, and also for a swipe without a
    // target, which differs from one on "#list".
    std::optional<KxaTarget> target;
    // Zero is expected of commands without a duration in this field. A wait-for without a number
    // is the exception, with 10.
    double seconds = 0;
    // One is expected even of commands that don't repeat, so a row names a count only to stress it
    // or to change it.
    std::size_t count = 1;
};

TEST(KxaCommandTest, ParsesEachCommandWithItsArguments) {
    using TK = KxaTarget::Kind;
    // The rows also settle the doubtful cases. A lone "#" has no id and "3,x" is no point, so both
    // are taken as text to look for. Blanks around a line are dropped, but those inside an
    // argument stay, as in "out/login screen.png". A trailing number is split from the words
    // before it: "pinch Price chart 2.5" aims at "Price chart", and "wait-for Logging in 30" looks
    // for "Logging in" for 30 seconds.
    const std::vector<Good> table = {
        {"screen", Kind::Screen, "", std::nullopt},
        {"  png  ", Kind::Png, "", std::nullopt},
        {"png out/login screen.png", Kind::Png, "out/login screen.png", std::nullopt},
        {"tap Log In", Kind::Tap, "", KxaTarget{TK::Text, "Log In", {}}},
        {"tap #loginButton", Kind::Tap, "", KxaTarget{TK::Id, "loginButton", {}}},
        {"tap 10.5, 200", Kind::Tap, "", KxaTarget{TK::Point, "", {10.5, 200}}},
        {"tap #", Kind::Tap, "", KxaTarget{TK::Text, "#", {}}},
        {"tap 3,x", Kind::Tap, "", KxaTarget{TK::Text, "3,x", {}}},
        {"long #row", Kind::Long, "", KxaTarget{TK::Id, "row", {}}},
        {"long 10,20", Kind::Long, "", KxaTarget{TK::Point, "", {10, 20}}},
        {"double-tap #chart", Kind::DoubleTap, "", KxaTarget{TK::Id, "chart", {}}},
        {"double-tap 5,6", Kind::DoubleTap, "", KxaTarget{TK::Point, "", {5, 6}}},
        {"pinch Price chart 2.5", Kind::Pinch, "", KxaTarget{TK::Text, "Price chart", {}}},
        {"drag 1,2 30,40", Kind::Drag, "", KxaTarget{TK::Point, "", {1, 2}}},
        {"type  two words ", Kind::Type, "two words", std::nullopt},
        {"return", Kind::Return, "", std::nullopt},
        {"delete", Kind::Delete, "", std::nullopt, 0, 1},
        {"delete 12", Kind::Delete, "", std::nullopt, 0, 12},
        {"key left", Kind::Key, "", std::nullopt, 0, 1},
        {"key end shift 3", Kind::Key, "", std::nullopt, 0, 3},
        {"swipe up", Kind::Swipe, "", std::nullopt},
        {"swipe left #list", Kind::Swipe, "", KxaTarget{TK::Id, "list", {}}},
        {"edge right", Kind::Edge, "", std::nullopt},
        {"back", Kind::Back, "", std::nullopt},
        {"rotate upside-down", Kind::Rotate, "", std::nullopt},
        {"background", Kind::Background, "", std::nullopt},
        {"foreground", Kind::Foreground, "", std::nullopt},
        {"sleep 10801", Kind::Sleep, "", std::nullopt, 10801},
        {"wait 0.5", Kind::Wait, "", std::nullopt, 0.5},
        {"wait-for Password", Kind::WaitFor, "Password", std::nullopt, 10},
        {"wait-for Logging in 30", Kind::WaitFor, "Logging in", std::nullopt, 30},
        {"memory-warning", Kind::MemoryWarning, "", std::nullopt},
        {"echo hello there", Kind::Echo, "hello there", std::nullopt},
        {"url kestrolan://open?cmd=TOP", Kind::Url, "kestrolan://open?cmd=TOP", std::nullopt},
        {"location denied", Kind::Location, "", std::nullopt},
        {"location 40.7580,-73.9855", Kind::Location, "", std::nullopt},
        {"pick 2025-03-15", Kind::Pick, "", std::nullopt},
        {"pasteboard /tmp/a copied file.png", Kind::Pasteboard, "/tmp/a copied file.png", std::nullopt},
        {"help", Kind::Help, "", std::nullopt},
        {"quit", Kind::Quit, "", std::nullopt},
    };
    for (const auto& row : table) {
        // Adds the row's line to a failure message, since all rows share the same assertions.
        SCOPED_TRACE(row.line);
        auto command = parseKxaCommand(row.line);
        // Stops the whole test, not just this row, because the lines below dereference the result.
        ASSERT_TRUE(command);
        if (command->kind == Kind::Pick) {
            // The date is written here and not in the row, so a second pick row with another day
            // would need its own expected values.
            EXPECT_EQ(std::tuple(command->year, command->month, command->day), std::tuple(2025, 3, 15));
        }
        EXPECT_EQ(command->kind, row.kind);
        EXPECT_EQ(command->text, row.text);
        // For a drag this is only the starting point; its end is in point2 and is checked further
        // down.
        EXPECT_EQ(command->target, row.target);
        EXPECT_DOUBLE_EQ(command->seconds, row.seconds);
        EXPECT_EQ(command->count, row.count);
    }
    // The loop sees only the kind of swipe, edge and rotate lines, so the words after them are
    // checked here.
    EXPECT_EQ(parseKxaCommand("swipe down")->direction, KxaCommand::Direction::Down);
    EXPECT_EQ(parseKxaCommand("edge left")->edge, KxaCommand::Edge::Left);
    // Plain "landscape" has to settle on one of the two landscape orientations, and that is the
    // left one.
    EXPECT_EQ(parseKxaCommand("rotate landscape")->orientation, platform::DeviceOrientation::LandscapeLeft);
    // Everything after the command word is read as one JSON object, so spaces, nested objects and
    // "<GO>" inside a string reach the payload unchanged.
    const auto notification = parseKxaCommand(R"(notification {"aps": {"alert": "Hi"}, "command": "TOP <GO>"})");
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->kind, Kind::Notification);
    EXPECT_EQ(notification->payload["command"].stringValue(), "TOP <GO>");
    EXPECT_EQ(notification->payload["aps"]["alert"].stringValue(), "Hi");
    // A second point and a duration are both optional. Here "200,20" is the second finger and 2.5
    // the seconds.
    const auto twoFingers = parseKxaCommand("long 10,20 200,20 2.5");
    ASSERT_TRUE(twoFingers && twoFingers->point2);
    EXPECT_EQ(*twoFingers->point2, (platform::ui::Point{200, 20}));
    EXPECT_EQ(twoFingers->gestureSeconds, 2.5);
    // A number without a comma right after the first point is the duration, and point2 stays
    // empty.
    EXPECT_EQ(parseKxaCommand("long 10,20 3")->gestureSeconds, 3.0);
    EXPECT_FALSE(parseKxaCommand("long 10,20 3")->point2);
    // Factors below one are accepted, while the refusal table shows that zero is not.
    EXPECT_DOUBLE_EQ(parseKxaCommand("pinch #chart 0.5")->factor, 0.5);
    // Both commands store their choice in the same flag: dock and on give true, onscreen and off
    // give false. The doubled space in "shift  off" must not matter.
    for (const auto& [line, kind, on] : {std::tuple{"keyboard dock", Kind::Keyboard, true}, std::tuple{"keyboard onscreen", Kind::Keyboard, false},
                                         std::tuple{"shift on", Kind::Shift, true}, std::tuple{"shift  off", Kind::Shift, false}}) {
        const auto command = parseKxaCommand(line);
        ASSERT_TRUE(command) << line;
        EXPECT_EQ(command->kind, kind) << line;
        EXPECT_EQ(command->on, on) << line;
    }
    const auto drag = parseKxaCommand("drag 1,2 30,40 0.1");
    ASSERT_TRUE(drag && drag->point2);
    EXPECT_EQ(*drag->point2, (platform::ui::Point{30, 40}));
    // Compared exactly, so the parser has to produce the same double as the literal 0.1.
    EXPECT_EQ(drag->gestureSeconds, 0.1);
    // A blank line is no error: it gives an empty result and throws nothing. Tabs and a carriage
    // return count as blank too, so an empty line with Windows line endings is treated alike.
    EXPECT_FALSE(parseKxaCommand(""));
    EXPECT_FALSE(parseKxaCommand(" \t\r"));
}

TEST(KxaCommandTest, RefusesWhatIsNoCommandSayingWhy) {
    // Each message is only a fragment, so the parser may say more after it. Pairs of lines across
    // the two tables mark the limits: 12 deletions pass but 0, 2.5 and 99999 don't, and a long
    // press of 3 seconds passes but 99 doesn't. Latitude 91 and longitude -181 lie just outside
    // the globe. A day needs two digits for its month, so "2025-3-15" fails, and "+5" is refused
    // although it fills two places. Command words are case-sensitive.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"dance", "unknown command \"dance\""},
        {"Tap OK", "unknown command \"Tap\""},
        {"tap", "tap needs what to touch"},
        {"long 3,4 5,6 7 8", "long takes X,Y [X2,Y2] [SECONDS]"},
        {"long 3,4 99", "long takes a number of seconds"},
        {"pinch #chart", "pinch takes TEXT|#ID and a factor"},
        {"pinch #chart 0", "pinch takes TEXT|#ID and a factor"},
        {"pinch 3,4 2", "pinch takes TEXT or #ID"},
        {"drag 3,4", "drag takes X1,Y1 X2,Y2 [SECONDS]"},
        {"drag 3,4 5,6 1 2", "drag takes X1,Y1 X2,Y2 [SECONDS]"},
        {"type", "type needs the text"},
        {"delete 0", "delete takes a count"},
        {"delete 2.5", "delete takes a count"},
        {"delete 99999", "delete takes a count"},
        {"key sideways", "key takes left, right"},
        {"key up ctrl", "key takes left, right"},
        {"swipe sideways", "swipe takes left, right, up or down"},
        {"edge up", "edge takes left or right"},
        {"keyboard", "keyboard takes dock or onscreen"},
        {"keyboard docked", "keyboard takes dock or onscreen"},
        {"shift", "shift takes on or off"},
        {"shift on now", "shift takes on or off"},
        {"rotate flat", "rotate takes portrait"},
        {"sleep", "sleep takes a number of seconds"},
        {"sleep -5", "sleep takes a number of seconds"},
        {"sleep nan", "sleep takes a number of seconds"},
        {"wait 1e9", "wait takes a number of seconds"},
        {"wait-for", "wait-for needs the text"},
        {"screen now", "screen takes nothing after it"},
        {"quit please", "quit takes nothing after it"},
        {"notification", "notification takes a JSON object"},
        {"notification [1, 2]", "notification takes a JSON object"},
        {"notification {\"command\": ", "notification takes a JSON object"},
        {"pasteboard", "pasteboard takes the path of a file"},
        {"url", "url takes one absolute URL"},
        {"location", "location takes LAT,LON"},
        {"location 91,0", "location takes LAT,LON"},
        {"location 0,-181", "location takes LAT,LON"},
        {"location north", "location takes LAT,LON"},
        {"location 40.7,-73.9 now", "location takes LAT,LON"},
        {"pick", "pick takes a day YYYY-MM-DD"},
        {"pick 2025-3-15", "pick takes a day YYYY-MM-DD"},
        {"pick 2025-13-01", "pick takes a day YYYY-MM-DD"},
        {"pick 2025-03-15 now", "pick takes a day YYYY-MM-DD"},
        {"pick 2025-03-+5", "pick takes a day YYYY-MM-DD"},
        {"url /relative/path", "url takes one absolute URL"},
        {"url http://a b", "url takes one absolute URL"},
    };
    for (const auto& [line, message] : table) {
        SCOPED_TRACE(line);
        try {
            // Only the exception matters, so the result is dropped. A line that is accepted runs
            // on into the failure below.
            parseKxaCommand(line);
            // Not fatal, so the remaining rows are still tried and one run shows every line that
            // was wrongly accepted.
            ADD_FAILURE() << "accepted";
        } catch (const KxaCommandError& error) {
            // Searches for the fragment anywhere in the message and prints the full text when it
            // is missing.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace

TEST(KxaCommandTest, KeysMoveTheCaretWithOrWithoutShift) {
    // Shift and the count are optional and may come in either order: "key down 4 shift" here, "key
    // end shift 3" in the first table. Without them the caret moves once and selects nothing, so
    // shift is false and count is 1.
    const struct {
        const char* line;
        // Home and end stand for the start and end of the line, not of the whole text.
        platform::ui::CaretMove move;
        bool shift;
        std::size_t count;
    } cases[] = {
        {"key left", platform::ui::CaretMove::Left, false, 1},     {"key right shift", platform::ui::CaretMove::Right, true, 1},
        {"key up 2", platform::ui::CaretMove::Up, false, 2},       {"key down 4 shift", platform::ui::CaretMove::Down, true, 4},
        {"key home shift", platform::ui::CaretMove::LineStart, true, 1}, {"key end", platform::ui::CaretMove::LineEnd, false, 1},
    };
    for (const auto& c : cases) {
        const auto command = parseKxaCommand(c.line);
        // Guards the dereferences below. The line is streamed into each message because this loop
        // has no trace of its own.
        ASSERT_TRUE(command) << c.line;
        EXPECT_EQ(command->caretMove, c.move) << c.line;
        EXPECT_EQ(command->shift, c.shift) << c.line;
        EXPECT_EQ(command->count, c.count) << c.line;
    }
}
