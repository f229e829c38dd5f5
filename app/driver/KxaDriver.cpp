/*
 * Turns lines of text into gestures, system events and looks at the running application, and
 * reports the results through the callbacks in the options. runLine parses a line and passes the
 * command to run, which acts through gestures_ or directly on the platform's shared objects.
 * Gestures and events must settle before run looks for a new screen, so the reported screen is the
 * one the command ended on. A failure is usually an exception that runLine turns into an "error: "
 * line, after which the session goes on. Two values carry over between lines: the last screen
 * reported and the number of the last picture.
 */
#include "app/driver/KxaDriver.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "app/driver/KxaCommand.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopEscape.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UniformTypeIdentifiers.h"
#include "platform/location/LocationManager.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ExternalScreen.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Settling.h"
#include "platform/ui/input/ViewFinder.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"

namespace {

// What another application's copy puts on the general pasteboard: the file's bytes under the type
// of its extension (its text too, for a text file). Files above 64 MiB are refused, as a copy of
// that size would not fit the pasteboard.
bool copyFileToGeneralPasteboard(const std::string& path, std::string& error) {
    // 64 shifted left by 20 is 67,108,864 bytes. The test below is "larger than", so a file of
    // exactly that size is still copied.
    constexpr std::uintmax_t kMaxBytes = 64ull << 20;
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    // Either call can set the code, so a missing path and one whose size cannot be read both end
    // here. The second test also refuses what exists but is no regular file, such as a folder.
    if (code || !std::filesystem::is_regular_file(path, code)) {
        error = "no such file";
        return false;
    }
    if (size > kMaxBytes) {
        error = "the file is larger than 64 MiB";
        return false;
    }
    auto bytes = platform::FileManager::readFile(path);
    if (!bytes) {
        error = "the file cannot be read";
        return false;
    }
    std::string extension = std::filesystem::path(path).extension().string();
    // The extension comes with its dot, so ".png" becomes "png" for the lookup. A name without an
    // extension is looked up as an empty string, and whatever has no known type is offered as
    // "public.data".
    if (!extension.empty()) extension.erase(0, 1);
    const std::string type = platform::UniformTypeIdentifiers::typeWithFilenameExtension(extension).value_or("public.data");
    platform::ui::Pasteboard::Item item;
    if (platform::UniformTypeIdentifiers::conformsTo(type, "public.text"))
        item.emplace(platform::ui::Pasteboard::kTypePlainText, platform::Value(std::string(bytes->begin(), bytes->end())));
    // This has to come after the plain text entry: the bytes are moved out here, and the text
    // above is copied from them.
    item.emplace(type, platform::Value(std::move(*bytes)));
    platform::ui::Pasteboard::general()->setItems({std::move(item)});
    return true;
}


namespace ui = platform::ui;
namespace input = platform::ui::input;

// Walks from a root controller to the one a person sees in front. At each step a presented
// controller wins over a navigation controller's visible one, and that wins over the last child.
// For a navigation controller showing A, where A presents B, the walk goes to A and then to B. The
// 64 steps bound the walk should controllers refer to each other in a circle; a null controller
// comes back as null.
std::shared_ptr<ui::ViewController> kxaDriverTopController(std::shared_ptr<ui::ViewController> controller) {
    for (int depth = 0; controller && depth < 64; ++depth) {
        if (auto presented = controller->presentedViewController()) {
            controller = presented;
        } else if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller)) {
            auto visible = navigation->visibleViewController();
            // A navigation controller that shows nothing, or names itself as visible, is the end
            // of the walk; going on would repeat the same step until the bound.
            if (!visible || visible == controller) break;
            controller = visible;
        } else if (!controller->childViewControllers().empty()) {
            controller = controller->childViewControllers().back();
        } else {
            break;
        }
    }
    return controller;
}

// Whether a command is a gesture or an event: it returns once what it set going has settled.
// Looks and waits do not settle; "wait" stays for waiting on the gateway.
bool kxaDriverSettles(KxaCommand::Kind kind) {
    using Kind = KxaCommand::Kind;
    // The kinds are listed without a default, so a compiler that warns about switches can point
    // out a kind added later and not sorted here. Sleep counts as an event because it sends the
    // application away and back, while Wait only lets time pass.
    switch (kind) {
        case Kind::Tap:
        case Kind::Long:
        case Kind::Type:
        case Kind::Return:
        case Kind::Delete:
        case Kind::Swipe:
        case Kind::Edge:
        case Kind::Back:
        case Kind::Rotate:
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Sleep:
        case Kind::MemoryWarning:
        case Kind::Notification:
        case Kind::Url:
        case Kind::Location:
        case Kind::Pinch:
        case Kind::DoubleTap:
        case Kind::Drag:
        case Kind::Pick:
        case Kind::Keyboard:
        case Kind::Shift:
        case Kind::RightClick:
        case Kind::Display:
        case Kind::Key: return true;
        case Kind::Pasteboard:
        case Kind::Screen:
        case Kind::Png:
        case Kind::Wait:
        case Kind::WaitFor:
        case Kind::Echo:
        case Kind::Help:
        case Kind::Quit: return false;
    }
    return false;
}

// A file name made of the screen id: letters, digits, '-', '_' and '.' only (it follows a number
// and a '-', so it is never "." or "..").
std::string kxaDriverFileWord(const std::string& id) {
    // Works byte by byte, so a letter outside ASCII becomes one '_' for each of its UTF-8 bytes:
    // "é" gives "__". The result is cut at 80 characters, and an empty id becomes "screen" so that
    // the file name still has a word after its number.
    std::string out;
    for (char c : id) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out.empty() ? "screen" : out.substr(0, 80);
}

}  // namespace

// The options parameter is already moved from when gestures_ is built, so the pace is read from
// the member. Members are initialized in the order of their declaration, so options_ must stay
// declared before gestures_.
KxaDriver::KxaDriver(Options options) : options_(std::move(options)), gestures_(options_.pace) {}

void KxaDriver::say(const std::string& line) const {
    // Without a callback the line is dropped, so a driver can run silently.
    if (options_.say) options_.say(line);
}

void KxaDriver::sayLines(std::string_view text, std::string_view firstPrefix) const {
    // Each line made safe on its own, so that a tree or a message keeps its shape.
    std::string_view::size_type at = 0;
    bool first = true;
    // With the prefix "error: ", the text "a\nb" is said as "error: a" and then "b". Empty text
    // says nothing, not even the prefix, so a caller who needs a line in that case must say it. A
    // newline at the very end adds no blank line, because the position is then already at the end
    // of the text.
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        say((first ? std::string(firstPrefix) : std::string()) + SafeDisplayText::sanitize(text.substr(at, end - at), 1000));
        first = false;
        at = end + 1;
    }
}

KxaDriver::Outcome KxaDriver::runLine(const std::string& line) {
    try {
        auto command = parseKxaCommand(line);
        // A blank line ends here, without a look for a changed screen.
        if (!command) return Outcome::Continue;
        return run(*command);
    } catch (const std::exception& error) {
        // What escaped the application's own work on the main loop is not the line's failure.
        if (platform::runLoopWorkEscaped(std::current_exception())) throw;
        sayLines(error.what(), "error: ");
        // The exception left run before its own check at the end, yet the command may already have
        // changed the screen, as when a wait runs out on a new one.
        noticeScreenChange();
        return Outcome::Continue;
    }
}

KxaDriver::Outcome KxaDriver::run(const KxaCommand& command) {
    using Kind = KxaCommand::Kind;
    auto& application = platform::Application::shared();
    std::optional<input::Settling> settling;
    // Created before the command does its work and asked only after the switch. When a command
    // throws, the settling is dropped without being asked.
    if (kxaDriverSettles(command.kind)) settling.emplace();
    switch (command.kind) {
        case Kind::Quit: return Outcome::Quit;
        case Kind::Help: sayLines(kxaCommandHelp()); break;
        case Kind::Screen: {
            // Lets pending main thread work run first, so the tree shows its outcome.
            input::Gestures::pump();
            std::string tree = input::ViewFinder::dumpTree();
            sayLines(tree);
            if (tree.empty()) say("(no window shows)");
            break;
        }
        case Kind::Png: {
            input::Gestures::pump();
            // The path is made before the picture, which creates the folder and, for a chosen
            // name, uses up a number even if the writing then fails.
            auto path = pngPath(command.text);
            if (!ui::ViewRenderer::renderScreenToPng(path)) throw std::runtime_error("cannot write " + path.string());
            say("png: " + path.string());
            // What an external display shows, beside it.
            if (const auto display = ui::ExternalScreen::connected(); display && display->window()) {
                auto displayPath = path;
                // The second picture takes the first one's name with "-display" before the
                // extension: "out/shot.png" gives "out/shot-display.png" in the same folder.
                displayPath.replace_filename(path.stem().string() + "-display" + path.extension().string());
                if (!ui::ViewRenderer::renderToPng(*display->window(), displayPath, 1)) throw std::runtime_error("cannot write " + displayPath.string());
                say("png: " + displayPath.string());
            }
            break;
        }
        case Kind::Tap: tapTarget(command, false); break;
        case Kind::Long:
            // Only a press on a point can have a second finger and a length of its own. A press on
            // a text or an id goes through the same path as a tap.
            if (command.target->kind == KxaTarget::Kind::Point) {
                pressAtPoints(command);
            } else {
                tapTarget(command, true);
            }
            break;
        case Kind::DoubleTap: {
            const KxaTarget& target = *command.target;
            // The wait comes before the view or window is looked up, since the work it lets run
            // may replace the view or move what lies under the point.
            settleBeforeTouch();
            if (target.kind == KxaTarget::Kind::Point) {
                auto [window, inWindow] = windowPoint(target.point);
                gestures_.doubleTapAt(window, inWindow);
            } else {
                gestures_.doubleTap(target.kind == KxaTarget::Kind::Id
                                        ? input::ViewFinder::require(input::ViewQuery::id(target.value))
                                        : gestures_.requireTappable(target.value));
            }
            break;
        }
        case Kind::Pinch: {
            const KxaTarget& target = *command.target;
            gestures_.pinch(target.kind == KxaTarget::Kind::Id
                                ? input::ViewFinder::require(input::ViewQuery::id(target.value))
                                : gestures_.requireTappable(target.value),
                            command.factor);
            break;
        }
        case Kind::Drag: {
            auto [window, from] = windowPoint(command.target->point);
            // Both ends are given in the coordinates of the window under the first point, even if
            // the drag ends outside it. With that window's origin at (0, 20), a drag on the screen
            // from (100, 200) to (100, 80) becomes (100, 180) to (100, 60). Without a given time
            // it takes half a second.
            const ui::Point to{command.point2->x - window->frame().x(), command.point2->y - window->frame().y()};
            gestures_.fling(window, from, to, 10, command.gestureSeconds.value_or(0.5));
            break;
        }
        case Kind::Pick: gestures_.pickDate(command.year, command.month, command.day); break;
        case Kind::RightClick: {
            // The first finger rests at the point; a second lands beside it and lifts first.
            auto [window, first] = windowPoint(command.target->point);
            gestures_.twoFingerPressAt(window, first, ui::Point{first.x + 40, first.y}, std::nullopt, 0.3);
            break;
        }
        case Kind::Display:
            if (command.connect) {
                const auto display = ui::ExternalScreen::connect({{{1024, 768}}, {{800, 600}}});
                input::Gestures::pump();
                say("display connected: " + std::to_string(static_cast<int>(display->currentMode().size.width)) + " x " +
                    std::to_string(static_cast<int>(display->currentMode().size.height)));
            } else {
                ui::ExternalScreen::disconnect();
                input::Gestures::pump();
                say("display disconnected");
            }
            break;
        case Kind::Type: gestures_.type(command.text); break;
        case Kind::Return: gestures_.pressReturn(); break;
        case Kind::Delete: gestures_.deleteBackward(command.count); break;
        case Kind::Key:
            for (std::size_t i = 0; i < command.count; ++i) gestures_.pressArrow(command.caretMove, command.shift);
            break;
        case Kind::Swipe: {
            // Stays null when the line names no target, and is handed to swipe like that. A point
            // is refused because swipe works on a view, not on a place.
            std::shared_ptr<ui::View> view;
            if (command.target) {
                if (command.target->kind == KxaTarget::Kind::Point) throw std::invalid_argument("swipe takes TEXT or #ID");
                view = command.target->kind == KxaTarget::Kind::Id
                           ? input::ViewFinder::require(input::ViewQuery::id(command.target->value))
                           : gestures_.requireTappable(command.target->value);
            }
            gestures_.swipe(view, command.direction);
            break;
        }
        case Kind::Edge: gestures_.edgeSwipe(command.edge); break;
        case Kind::Keyboard: ui::Keyboard::setHardwareKeyboardAttached(command.on); break;
        case Kind::Shift: ui::Keyboard::setShiftEngaged(command.on); break;
        case Kind::Back: back(); break;
        case Kind::Rotate:
            platform::Device::current().setOrientation(command.orientation);
            break;
        case Kind::Background:
            // The application stops being active before it enters the background, and the
            // foreground command goes back in the reverse order, so the application passes through
            // the inactive state both ways.
            application.resignActive();
            application.enterBackground();
            input::Gestures::pump();
            break;
        case Kind::Foreground:
            application.enterForeground();
            application.becomeActive();
            input::Gestures::pump();
            break;
        case Kind::Sleep:
            // Put away: the screen goes dark, time passes while nothing runs, the person comes back.
            application.resignActive();
            application.enterBackground();
            input::Gestures::pump();
            // The clock moves only once the application is in the background and its pending work
            // has run, so that work still sees the old time. The time change is announced and
            // handled before the return to the foreground.
            platform::Clock::moveOn(command.seconds);
            application.significantTimeChange();
            input::Gestures::pump();
            application.enterForeground();
            application.becomeActive();
            input::Gestures::pump();
            break;
        case Kind::Wait:
            // In real time the main loop runs until the time is up or the interruption callback
            // answers true. Both ends are treated alike, so an interrupted wait reports no error.
            if (gestures_.pace() == input::Gestures::Pace::RealTime && options_.interrupted) {
                platform::RunLoop::main().runUntil(options_.interrupted, command.seconds);
                input::Gestures::pump();
            } else {
                gestures_.wait(command.seconds);
            }
            break;
        case Kind::WaitFor: {
            // "#ID" waits for a view with that identifier (a screen's, say), anything else for what
            // `tap` would find: the text, or an accessibility label (an image button's "Done").
            const bool byId = command.text.size() > 1 && command.text.front() == '#';
            auto query = byId ? input::ViewQuery::id(command.text.substr(1)) : input::ViewQuery::text(command.text);
            auto label = input::ViewQuery::label(command.text);
            auto shown = [&] {
                return input::ViewFinder::find(query) != nullptr || (!byId && input::ViewFinder::find(label) != nullptr);
            };
            bool held;
            if (gestures_.pace() == input::Gestures::Pace::RealTime) {
                held = platform::RunLoop::main().runUntil(
                    [&] {
                        // Views are laid out before each look, so that one which has just been
                        // added can count as shown.
                        ui::Window::layoutVisibleWindows();
                        return shown() || (options_.interrupted && options_.interrupted());
                    },
                    command.seconds);
                // An interruption leaves without the error below, even though the text was not
                // found; the check for a changed screen still runs.
                if (options_.interrupted && options_.interrupted()) break;
            } else {
                double passed = 0;
                input::Gestures::pump();
                // The look comes before the time test, so there is one last look after the final
                // wait, and a time of 0 still gets one. For 0.25 seconds the waits are 0.1, 0.1
                // and 0.05, with four looks in all.
                while (!(held = shown()) && passed < command.seconds) {
                    gestures_.wait(std::min(0.1, command.seconds - passed));
                    passed += 0.1;
                }
            }
            input::Gestures::pump();
            if (!held) throw std::runtime_error("\"" + command.text + "\" did not show within the time");
            break;
        }
        case Kind::MemoryWarning:
            application.receiveMemoryWarning();
            input::Gestures::pump();
            break;
        case Kind::Notification: {
            // A notification the person tapped brings the application to the front: it arrives
            // while the application is inactive, then the application becomes active.
            const bool tapped = command.payload["command"].string() != nullptr;
            // A payload with a string under "command" counts as tapped. An application that is
            // already inactive needs neither step. Without such a string the notification is
            // delivered in whatever state the application is in, and that state is left alone.
            if (tapped) {
                if (application.state() == platform::Application::State::Background) {
                    application.enterForeground();
                } else if (application.state() == platform::Application::State::Active) {
                    application.resignActive();
                }
            }
            application.deliverRemoteNotification(command.payload);
            if (tapped) application.becomeActive();
            input::Gestures::pump();
            say(tapped ? "notification tapped" : "notification delivered");
            break;
        }
        case Kind::Pasteboard: {
            std::string error;
            // A refused file is said here as an error line instead of being thrown. On success
            // only the file name is said, without its folder.
            if (copyFileToGeneralPasteboard(command.text, error)) {
                say("pasteboard holds " + SafeDisplayText::sanitize(std::filesystem::path(command.text).filename().string()));
            } else {
                say("error: " + error);
            }
            break;
        }
        case Kind::Url: {
            const bool handled = application.handleOpenUrl(*platform::Url::parse(command.text), "kxa");
            input::Gestures::pump();
            say(handled ? "url handled" : "url not handled");
            break;
        }
        case Kind::Location: {
            auto& device = platform::location::LocationDevice::shared();
            if (command.position) {
                // A position says the user allows location use again.
                if (device.authorizationStatus() == platform::location::AuthorizationStatus::denied) {
                    device.setAuthorizationStatus(platform::location::AuthorizationStatus::authorizedWhenInUse);
                }
                device.setCurrentLocation(platform::location::Location{command.position->x, command.position->y,
                                                                       platform::location::kAccuracyNearestTenMeters,
                                                                       platform::Date::now()});
            } else {
                device.denyAccess();
            }
            input::Gestures::pump();
            say(command.position ? "location set" : "location denied");
            break;
        }
        case Kind::Echo:
            // The callback gets the text exactly as the command holds it; only the spoken form is
            // sanitized.
            if (options_.echo) {
                options_.echo(command.text);
            } else {
                say("echo: " + SafeDisplayText::sanitize(command.text));
            }
            break;
    }
    if (settling) {
        // What has not settled is reported as an error line, but the command still counts as done
        // and the session goes on.
        if (const std::string still = settling->settle(gestures_.pace()); !still.empty()) say("error: " + still);
    }
    noticeScreenChange();
    return Outcome::Continue;
}

// Finds the window that would take a touch at a point of the screen and moves the point into its
// coordinates. With a window origin of (0, 20), the point (100, 120) becomes (100, 100). The
// window is returned as well, because the point means nothing without it; where no window takes
// the touch, it throws.
std::pair<std::shared_ptr<ui::View>, ui::Point> KxaDriver::windowPoint(ui::Point screenPoint) {
    auto window = ui::Window::windowAt(screenPoint);
    if (!window) throw std::runtime_error("no window takes touches there");
    const ui::Rect frame = window->frame();
    return {window, {screenPoint.x - frame.x(), screenPoint.y - frame.y()}};
}

void KxaDriver::pressAtPoints(const KxaCommand& command) {
    settleBeforeTouch();
    auto [window, first] = windowPoint(command.target->point);
    // Both stay empty when the line gives no second point, and the press is then made with one
    // finger. Otherwise, with the first finger at (100, 200), the second lands at (140, 200) and
    // moves from there.
    std::optional<ui::Point> second;
    std::optional<ui::Point> secondTo;
    if (command.point2) {
        // The second finger lands beside the first and moves to where it was asked.
        second = ui::Point{first.x + 40, first.y};
        secondTo = ui::Point{command.point2->x - window->frame().x(), command.point2->y - window->frame().y()};
    }
    gestures_.twoFingerPressAt(window, first, second, secondTo, command.gestureSeconds.value_or(1.0));
}

// A finger lands on what the screen shows once the main thread has handled the work that reached
// it before the touch (a reply that reloads a list, say) and no scroll view is still moving. On a
// device that work runs before the touch is delivered; a touch sent first lands on a row the
// reload then takes away, and a touch on content still gliding after a fling only stops it.
void KxaDriver::settleBeforeTouch() {
    // The limit leaves room beyond the longest glide. When it runs out nothing is thrown, and the
    // touch goes ahead although something still moves.
    constexpr double kMotionLimit = 3.0;  // a deceleration lasts at most two seconds
    input::Gestures::pump();
    const auto moving = input::ViewQuery::where(
        [](const ui::View& view) {
            const auto* scroll = dynamic_cast<const ui::ScrollView*>(&view);
            return scroll && scroll->isDecelerating();
        },
        "a scroll view still decelerating");
    const auto stillMoving = [&] { return input::ViewFinder::find(moving) != nullptr; };
    // With nothing moving, the touch costs no extra time.
    if (!stillMoving()) return;
    if (gestures_.pace() == input::Gestures::Pace::RealTime) {
        platform::RunLoop::main().runUntil([&] { return !stillMoving(); }, kMotionLimit);
    } else {
        // Without real time, the motion goes on only as wait moves time forward, so it is advanced
        // in steps of 0.05 seconds, about 60 at most, with a fresh look before each.
        for (double passed = 0; stillMoving() && passed < kMotionLimit; passed += 0.05) gestures_.wait(0.05);
    }
    input::Gestures::pump();
}

void KxaDriver::tapTarget(const KxaCommand& command, bool longPress) {
    const KxaTarget& target = *command.target;
    settleBeforeTouch();
    switch (target.kind) {
        // The longPress flag has no effect on a point: run sends a long press on a point to
        // pressAtPoints, so only taps arrive here.
        case KxaTarget::Kind::Point: gestures_.tapAt(target.point); return;
        case KxaTarget::Kind::Id: {
            auto view = input::ViewFinder::require(input::ViewQuery::id(target.value));
            longPress ? gestures_.longPress(view) : gestures_.tap(view);
            return;
        }
        case KxaTarget::Kind::Text:
            if (longPress) {
                gestures_.longPress(gestures_.requireTappable(target.value));
            } else {
                gestures_.tap(target.value);
            }
            return;
    }
}

void KxaDriver::back() {
    settleBeforeTouch();
    // The back button of the navigation bar a person sees on top.
    for (const auto& bar : input::ViewFinder::findAll(input::ViewQuery::kindOf("NavigationBar"))) {
        auto navigationBar = std::dynamic_pointer_cast<ui::NavigationBar>(bar);
        if (!navigationBar) continue;
        auto button = navigationBar->backButton();
        if (button && input::ViewQuery::isShown(*button)) {
            gestures_.tap(std::static_pointer_cast<ui::View>(button));
            return;
        }
    }
    throw std::runtime_error("no back button shows");
}

std::string KxaDriver::currentScreenId() {
    // The application names its screens by accessibility identifier ("kxat.screen.Login"): in
    // the topmost window that shows one, the last shown in drawing order (a child screen inside
    // its container, a presented one over its presenter).
    const auto screens = input::ViewQuery::where(
        [](const ui::View& view) { return view.accessibilityIdentifier().rfind(kScreenIdPrefix, 0) == 0; },
        "a screen's identifier");
    const auto windows = input::ViewFinder::windowsTopDown();
    // A window on top that names no screen does not end the search, so the named screen in a
    // window below it is still found.
    for (const auto& window : windows) {
        auto found = input::ViewFinder::findAllIn(*window, screens);
        if (!found.empty()) return found.back()->accessibilityIdentifier();
    }
    // Else the controller on top of the key window, or the top window's first view.
    if (auto key = ui::Window::keyWindow(); key && key->rootViewController()) {
        if (auto top = kxaDriverTopController(key->rootViewController())) return top->className();
    }
    // Without windows the id is empty, which noticeScreenChange takes as nothing to announce.
    if (windows.empty()) return {};
    const auto& subviews = windows.front()->subviews();
    return subviews.empty() ? windows.front()->className() : subviews.front()->className();
}

bool KxaDriver::noticeScreenChange() {
    std::string id = currentScreenId();
    if (id == lastScreen_) return false;
    // Set before the picture is taken: if pngPath throws, runLine's handler calls this method
    // again, finds the same id and does not try the picture a second time. An empty id is stored
    // too, so a screen that goes away and comes back is announced again.
    lastScreen_ = id;
    if (id.empty()) return true;
    say("screen: " + SafeDisplayText::sanitize(id, 200));
    if (options_.pngEachScreen) {
        auto path = pngPath({});
        if (ui::ViewRenderer::renderScreenToPng(path)) {
            say("png: " + path.string());
        } else {
            // Said, not thrown as for the png command, because the command that led to this screen
            // did not itself fail.
            say("error: cannot write " + path.string());
        }
    }
    return true;
}

std::filesystem::path KxaDriver::pngPath(const std::string& requested) {
    std::filesystem::path path;
    if (!requested.empty()) {
        path = requested;  // the person's own choice of file, as a shell command's argument
    } else {
        char number[16];
        // The number goes up before it is used and is padded to three digits: the third picture,
        // on "kxat.screen.Login", is "003-kxat.screen.Login.png". From 1000 on the name simply
        // grows longer. A requested file leaves the count alone.
        std::snprintf(number, sizeof number, "%03u", ++pictures_);
        path = options_.screensFolder / (std::string(number) + "-" + kxaDriverFileWord(currentScreenId()) + ".png");
    }
    // A bare name such as "shot.png" has no parent to create. Folders that already exist are no
    // error, but one that cannot be created throws.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    return path;
}
