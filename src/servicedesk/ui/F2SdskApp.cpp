/*
 * Turns a typed service-desk command into a screen. The parser reduces mnemonic and tails to a
 * Target, and both canParseCommand and segueForCommand go through targetOf, so what the one
 * accepts the other can open. The segue factories create no screen themselves: they return a segue
 * whose closure creates the ticket or approval screen when it is performed, from the context and
 * stack the segue has by then. Parsing depends on setup, which registers the parser with the
 * user's command system.
 */
#include "src/servicedesk/ui/F2SdskApp.h"

#include <cctype>
#include <climits>

#include "platform/app/Device.h"
#include "src/servicedesk/ui/F2SdskApprViewController.h"
#include "src/servicedesk/ui/F2SdskTicketViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tickets/ui/F2DUVOApp.h"

namespace {

constexpr const char* kMnemonic = "SDSK";
constexpr const char* kApprMnemonic = "SDSK APPR";

// The cast keeps bytes above 127 valid for std::toupper, which is undefined for negative values
// other than EOF.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool F2SdskApp::shouldRegister(F2UserContext& userContext) { return userContext.firmId() == kServiceDeskFirmId; }

// The service desk opens as the help-desk ticket app does.
std::shared_ptr<F2Segue> F2SdskApp::launchSegue() { return F2DUVOSegue::launchSegue(); }

void F2SdskApp::setup() {
    F2App::setup();
    const auto context = userContext();
    // Without a context or command system the app is set up all the same, just without its typed
    // commands.
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2SdskCommandParser>(context));
}

F2SdskCommandParser::F2SdskCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {kMnemonic, kApprMnemonic}) {}

// Reading stops at the first character that is no digit: "12ab" gives 12, and "ab" or an empty
// text gives 0.
std::optional<std::int32_t> F2SdskCommandParser::integerValue(const std::string& text) {
    long long value = 0;
    for (std::size_t at = 0; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow a long long.
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<F2SdskCommandParser::Target> F2SdskCommandParser::targetOf(const F2Command& command) const {
    const std::string mnemonic = upper(command.mnemonic());
    if (mnemonic != kMnemonic && mnemonic != kApprMnemonic) return std::nullopt;
    const auto& tails = command.tails();
    if (tails.empty()) return std::nullopt;
    // A command system that reads "SDSK APPR" as one mnemonic leaves the number as the first tail.
    const bool approval = mnemonic == kApprMnemonic || (upper(tails[0]) == "APPR" && tails.size() > 1);
    // Mnemonic "SDSK" with the tails "appr", "7" takes the second tail. A lone "APPR" tail is not
    // an approval; it is read as the number itself, gives 0 and is refused below.
    const std::string& numberText = mnemonic == kApprMnemonic ? tails[0] : approval ? tails[1] : tails[0];
    const auto number = integerValue(numberText);
    // This also refuses text without leading digits, which integerValue reports as 0.
    if (!number || *number < 1) return std::nullopt;
    return Target{approval, *number};
}

bool F2SdskCommandParser::canParseCommand(const F2Command& command) { return targetOf(command).has_value(); }

std::shared_ptr<F2Segue> F2SdskCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    const auto target = command ? targetOf(*command) : std::nullopt;
    if (!target) return nullptr;
    return target->approval ? F2SdskSegue::segueForApprWithSdskNumber(target->number, true)
                            : F2SdskSegue::segueForTicketWithSdskNumber(target->number, true);
}

std::shared_ptr<F2Segue> F2SdskSegue::segueForTicketWithSdskNumber(std::int32_t sdskNumber, bool isRoot) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSDSK);
    segue->setRequiresDefaultApp(false);
    // The number and flag are captured by value because the closure runs after this function has
    // returned.
    segue->setPerform([sdskNumber, isRoot](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        if (!context || !stack) return;
        auto screen = F2SdskTicketViewController::initWithSdskNumber(sdskNumber, isRoot, context);
        if (stack->app() && stack->app()->name() == kF2AppNameSDSK) stack->setViewController(screen, F2AppStackContextDetail, s.animated());
        else stack->pushViewController(screen, F2AppStackContextDetail, s.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2SdskSegue::segueForApprWithSdskNumber(std::int32_t sdskNumber, bool isRoot) {
    // The approval opens on the home screen's stack; the phone has no home app, and a segue whose
    // app is not registered is dropped, so there it opens on the service desk's own stack.
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    auto segue = F2Segue::segueWithApp(pad ? kF2AppNameHome : kF2AppNameSDSK);
    segue->setRequiresAppStack(true);
    segue->setRequiresDefaultApp(false);
    segue->setPerform([sdskNumber, isRoot](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        // The firm is checked again when the segue is performed, so a segue made by any caller
        // does nothing for users of other firms.
        if (!context || !stack || context->firmId() != F2SdskApp::kServiceDeskFirmId) return;
        stack->pushViewController(F2SdskApprViewController::initWithSdskNumber(sdskNumber, isRoot, context), F2AppStackContextDetail, true);
    });
    return segue;
}

std::shared_ptr<F2Segue> F2SdskSegue::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameSDSK);
    segue->setRequiresDefaultApp(true);
    // Nothing to perform: the segue just names the app and asks for its default screen.
    segue->setPerform([](F2Segue&) {});
    return segue;
}
