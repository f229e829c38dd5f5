/*
 * Connects the flight schedules to the launcher and to the command line. Setup registers a parser
 * that turns a "DUZ" command into a search query by trying several word orders in turn, then
 * reading an optional carrier. The outcome is a segue, either a plain launch or one that carries
 * the query. A segue touches the app's stack when it is performed, not when it is created.
 */
#include "src/flights/ui/App/F2DuzApp.h"

#include "platform/app/Device.h"
#include "src/flights/Model/F2Airline.h"
#include "src/flights/Model/F2FlightSearchQuery.h"
#include "src/flights/ui/App/F2DuzMetrics.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/ui/ViewControllers/F2DuzResultListViewController.h"
#include "src/flights/ui/ViewControllers/F2DuzViewController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/core/Commands/F2CommandParseContext.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/theme/F2Bundle/F2Bundle.h"

bool F2DuzApp::shouldRegister(F2UserContext&) { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

std::shared_ptr<F2LaunchIconView> F2DuzApp::createLaunchIconView() {
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle(userDescription());
    icon->setSegue(launchSegue());
    // Without the bundle the icon keeps its title and segue but gets no images from here.
    if (const auto bundle = F2DuzUI::bundle()) {
        if (F2DeviceSystemMajorVersion() < 7) {
            icon->setIcon(bundle->imageNamed("global_nav_duz_btn_normal.png"));
            icon->setIconSelected(bundle->imageNamed("global_nav_duz_btn_pressed.png"));
        } else {
            icon->setIcon(bundle->imageNamed("global_nav_duz_btn_gray.png"));
            icon->setIconSelected(bundle->imageNamed(F2DuzUI::isPhone() ? "global_nav_duz_btn_blue.png" : "global_nav_duz_btn_black.png"));
        }
    }
    return icon;
}

std::shared_ptr<F2Segue> F2DuzApp::launchSegue() { return F2DuzSegue::launch(); }

void F2DuzApp::setup() {
    // The base setup runs first. Without a user context or a command system the app is still set
    // up, just without its command.
    F2App::setup();
    const auto context = userContext();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2DuzParser>(context));
}

F2DuzParser::F2DuzParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {kMnemonic}) {}

bool F2DuzParser::canParseCommand(const F2Command& command) {
    if (!command.hasAnyMnemonic(supportedMnemonics())) return false;
    // The bare mnemonic is accepted here although parseQuery gives none for it, because
    // segueForCommand answers it with a plain launch.
    return command.tokenCount() == 1 || parseQuery(command) != nullptr;
}

std::shared_ptr<F2Segue> F2DuzParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !command->hasAnyMnemonic({kMnemonic})) return nullptr;
    if (command->tokenCount() == 1) return F2DuzSegue::launch();
    // The command is parsed anew, as canParseCommand keeps no result. Text that does not parse
    // gives no segue.
    auto query = parseQuery(*command);
    return query ? F2DuzSegue::launchWithQuery(std::move(query)) : nullptr;
}

namespace {

// Where a form starts: the position after "DUZ", no error.
void rewind(F2CommandParseContext& context, std::uint32_t state) {
    context.setState(state);
    context.setError(std::nullopt);
}

std::shared_ptr<F2FlightSearchQuery> made(F2CommandParseContext& context, const std::optional<std::string>& origin,
                                          const std::optional<std::string>& destination) {
    // The forms don't check their steps one by one; an error left in the context or a missing
    // place makes the whole form fail here.
    if (context.error() || !origin || !destination) return nullptr;
    return std::make_shared<F2FlightSearchQuery>(*origin, *destination);
}

}  // namespace

std::shared_ptr<F2FlightSearchQuery> F2DuzParser::parseQuery(const F2Command& command) {
    F2CommandParseContext context(command);
    if (!context.safeConsume(kMnemonic)) return nullptr;
    auto query = duzQuery(context);
    if (!query) return nullptr;
    // The carrier is optional, so this step reports no failure. When it cannot read one it puts
    // the position back, and the end-of-input check then rejects any leftover words, such as a
    // "WITH" with no carrier after it.
    withAirline(context, *query);
    if (!context.safeEndOfInput()) return nullptr;
    return query;
}

std::shared_ptr<F2FlightSearchQuery> F2DuzParser::duzQuery(F2CommandParseContext& context) {
    const std::uint32_t start = context.state();
    using Form = std::shared_ptr<F2FlightSearchQuery> (*)(F2CommandParseContext&);
    // The order matters: forms that rely on the keywords come before the loose one. Tried first,
    // fromToQuery would read "LONDON FROM PARIS" as origin "LONDON FROM" and destination "PARIS",
    // while toExplicitFromQuery reads it as Paris to London.
    for (Form form : {&explicitFromToQuery, &explicitToFromQuery, &toExplicitFromQuery, &fromExplicitToQuery, &fromToQuery}) {
        // Each form starts from the same position with the error cleared, or a failed attempt
        // would spoil the next one.
        rewind(context, start);
        if (auto query = form(context); query && !context.error()) return query;
    }
    rewind(context, start);
    return nullptr;
}

std::shared_ptr<F2FlightSearchQuery> F2DuzParser::explicitFromToQuery(F2CommandParseContext& context) {
    context.safeConsume("FROM");
    const auto origin = context.safeConsumeUntilOrEofIn("TO", 1);
    context.safeSkip("TO");
    // The destination ends before "WITH", which stays in the input for withAirline to consume.
    const auto destination = context.safeConsumeUntilEofOr("WITH");
    return made(context, origin, destination);
}

std::shared_ptr<F2FlightSearchQuery> F2DuzParser::explicitToFromQuery(F2CommandParseContext& context) {
    context.safeConsume("TO");
    const auto destination = context.safeConsumeUntilOrEofIn("FROM", 1);
    context.safeSkip("FROM");
    const auto origin = context.safeConsumeUntilEofOr("WITH");
    // The places were read in reverse, but made() takes the origin first.
    return made(context, origin, destination);
}

// Covers commands such as "DUZ LONDON FROM PARIS", where the leading "TO" may be left out but
// "FROM" divides the places.
std::shared_ptr<F2FlightSearchQuery> F2DuzParser::toExplicitFromQuery(F2CommandParseContext& context) {
    context.safeSkip("TO");
    const auto destination = context.safeConsumeUntilOrEofIn("FROM", 1);
    context.safeConsume("FROM");
    const auto origin = context.safeConsumeUntilEofOr("WITH");
    return made(context, origin, destination);
}

// The mirror case, such as "DUZ PARIS TO LONDON": a leading "FROM" may be left out and "TO"
// divides the places.
std::shared_ptr<F2FlightSearchQuery> F2DuzParser::fromExplicitToQuery(F2CommandParseContext& context) {
    context.safeSkip("FROM");
    const auto origin = context.safeConsumeUntilOrEofIn("TO", 1);
    context.safeConsume("TO");
    const auto destination = context.safeConsumeUntilEofOr("WITH");
    return made(context, origin, destination);
}

// With no keyword between the places, the last word before "WITH" or the end becomes the
// destination and the words before it the origin. "NEW YORK LONDON WITH ZA" starts with "NEW",
// takes "YORK" because "LONDON" follows it, then stops because "WITH" comes after "LONDON".
std::shared_ptr<F2FlightSearchQuery> F2DuzParser::fromToQuery(F2CommandParseContext& context) {
    context.safeSkip("FROM");
    auto origin = context.safeConsume();
    // The origin runs on while the token after the next one is there and is not "WITH" (as typed).
    while (origin && context.peek(1) && *context.peek(1) != "WITH") *origin += " " + *context.safeConsume();
    const auto destination = context.safeConsumeUntilEofOr("WITH");
    return made(context, origin, destination);
}

void F2DuzParser::withAirline(F2CommandParseContext& context, F2FlightSearchQuery& query) {
    const std::uint32_t start = context.state();
    const bool with = context.safeConsume("WITH").has_value();
    const auto carrier = with ? context.safeConsume() : std::nullopt;
    if (context.error() || !carrier) {
        // Restores the position and clears the error, so a command without a carrier still passes
        // the end-of-input check in parseQuery.
        rewind(context, start);
        return;
    }
    // The typed word serves as both arguments of the airline, and the list replaces any earlier
    // one. The request later sends the airline's code().
    query.airlines = std::vector<F2Airline>{F2Airline(*carrier, *carrier)};
    query.isFilterActive = true;
}

namespace {

// Tells whether the search screen is already at the bottom of the stack; both segues use it to log
// an app start just when it is not.
bool rootIsSearchScreen(const F2AppStackController& stack) {
    return std::dynamic_pointer_cast<F2DuzViewController>(stack.rootViewController()) != nullptr;
}

// Gives null without a user context, so the logging call may receive a null pointer.
F2Metrics* appMetrics(const std::shared_ptr<F2UserContext>& context) { return context ? context->metrics().get() : nullptr; }

}  // namespace

std::shared_ptr<F2Segue> F2DuzSegue::launch() {
    auto segue = F2Segue::segueWithApp(kF2AppNameDuz);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack || stack->state() != 0) return;  // an open app shows what it showed last
        if (!rootIsSearchScreen(*stack)) F2DuzMetrics::logDuzAppStart(appMetrics(s.userContext()));
        stack->pushViewController(F2DuzViewController::create(s.userContext()), s.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2DuzSegue::launchWithQuery(std::shared_ptr<F2FlightSearchQuery> query) {
    auto segue = F2Segue::segueWithApp(kF2AppNameDuz);
    segue->setRequiresDefaultApp(true);
    // The lambda holds its own share of the query, which keeps it alive until the segue is
    // performed and released.
    segue->setPerform([query](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack) return;
        // This check must come before the stack is replaced, since afterwards the root is a search
        // screen and no start would be logged. Unlike launch(), this segue replaces the screens
        // whatever state the stack is in.
        if (!rootIsSearchScreen(*stack)) F2DuzMetrics::logDuzAppStart(appMetrics(s.userContext()));
        // Both screens share the one query, so the list's date and swaps show on the search screen.
        stack->setViewControllers({F2DuzViewController::create(s.userContext(), query),
                                   F2DuzResultListViewController::create(s.userContext(), query)},
                                  s.animated());
    });
    return segue;
}
