/*
 * Turns command text into segues for web links, telephone links and mail, and makes the same link
 * segues available to other features. At setup the app registers a parser with the command system
 * and a provider with the interface manager. The parser tries the internal screen first, then a
 * link by its prefix, then the first e-mail address in the text. The web and telephone segues come
 * from F2LinksViewController and act only when performed, so asking whether a command can be
 * parsed opens nothing.
 */
#include "src/info/ui/F2LinksApp.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Url.h"
#include "platform/text/Strings.h"
#include "src/datagrid/links/F2LinkSupportInterface.h"
#include "src/foundation/URLHandling/F2URLConstants.h"
#include "src/info/ui/F2LinksViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The link segues, for features that hold only the user context (the grid's cell links).
class LinkSupportProvider : public F2LinkSupportInterface {
public:
    std::shared_ptr<F2Segue> segueWithHttpUrl(const platform::Url& url) override { return F2LinksViewController::segueWithHttpUrl(url); }
    std::shared_ptr<F2Segue> segueWithTelephoneUrl(const platform::Url& url) override {
        return F2LinksViewController::segueWithTelephoneUrl(url);
    }
};

}  // namespace

std::shared_ptr<F2AppStackController> F2LinksApp::createAppStack() {
    // shared_from_this requires that the app is itself held by a shared_ptr.
    return F2AppStackControllerPhone::create(std::static_pointer_cast<F2App>(shared_from_this()), userContext());
}

std::shared_ptr<F2LaunchIconView> F2LinksApp::createLaunchIconView() {
    auto icon = F2App::createLaunchIconView();
    if (icon && platform::Device::current().idiom() == platform::Device::Idiom::Pad) icon->setDefaultBackgroundColor(UIColorF2Theme::F2gray1());
    return icon;
}

std::shared_ptr<F2Segue> F2LinksApp::launchSegue() { return F2LinksViewController::launchSegue(); }

void F2LinksApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (!context) return;
    // The two registrations are guarded separately, so a context that lacks one service still gets
    // the other.
    if (context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2LinksParser>(context));
    if (context->interfaceManager()) context->interfaceManager()->registerProvider<F2LinkSupportInterface>(std::make_shared<LinkSupportProvider>());
}

F2LinksParser::F2LinksParser(const std::shared_ptr<F2UserContext>& userContext) : F2CommandParser(userContext, {}) {}

namespace {

// Mirrors the first character class of kEmailPattern, as isDomainChar does the second and isLetter
// the last; a change to the pattern has to be made here too.
bool isLocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool isDomainChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The command's text in the letter case it was typed in, when a search field ran it in capitals:
// an address or a web link keeps its case.
std::string textAsTyped(const F2Command& command) {
    const std::string& text = command.text();
    const platform::Value* typed =
        command.metadata().isDictionary() ? command.metadata().find(F2CommandTypedText::kMetadataKey) : nullptr;
    if (!typed || !typed->isString()) return text;
    const std::string given = platform::text::trim(typed->stringValue());
    return platform::text::toUpper(given) == platform::text::toUpper(text) ? given : text;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> F2LinksParser::emailMatches(std::string_view text, bool firstOnly) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t searchFrom = 0;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        if (at < searchFrom) continue;
        // The local part: the longest run before the "@" (never reaching back past a match).
        std::size_t start = at;
        while (start > searchFrom && isLocalChar(text[start - 1])) --start;
        if (start == at) continue;
        // The domain: the longest run after it; the match ends at the last "." inside it that has
        // a domain before it and two letters or more after it (four at most are taken).
        std::size_t domainEnd = at + 1;
        while (domainEnd < text.size() && isDomainChar(text[domainEnd])) ++domainEnd;
        std::optional<std::size_t> end;
        // Runs backwards so that the last suitable dot wins. The test comes before the decrement,
        // so the lowest dot examined is at + 2, which leaves at least one domain character after
        // the "@".
        for (std::size_t dot = domainEnd; dot-- > at + 2;) {
            if (text[dot] != '.') continue;
            std::size_t letters = 0;
            while (dot + 1 + letters < text.size() && letters < 4 && isLetter(text[dot + 1 + letters])) ++letters;
            if (letters >= 2) {
                end = dot + 1 + letters;
                break;
            }
        }
        if (!end) continue;
        found.emplace_back(start, *end - start);
        if (firstOnly) break;
        searchFrom = *end;
    }
    return found;
}

std::optional<std::string> F2LinksParser::firstEmailAddress(const std::string& text) {
    const auto matches = emailMatches(text, true);
    if (matches.empty()) return std::nullopt;
    return text.substr(matches.front().first, matches.front().second);
}

// Builds the complete segue and drops it, so the answer can't disagree with what segueForCommand
// returns. Building must therefore stay free of visible effects.
bool F2LinksParser::canParseCommand(const F2Command& command) { return segueForText(command) != nullptr; }

std::shared_ptr<F2Segue> F2LinksParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return command ? segueForText(*command) : nullptr;
}

std::shared_ptr<F2Segue> F2LinksParser::segueForText(const F2Command& command) const {
    const auto context = userContext();
    // For other firms "/LINKS" simply goes on to the link and address tests below, which find
    // nothing in it.
    if (context && context->firmId() == kLinksFirmId && command.hasMnemonic("/LINKS")) return F2LinksViewController::launchSegue();
    const std::string text = textAsTyped(command);
    std::shared_ptr<F2Segue> segue;
    if (startsWithIgnoringCase(text, "http://") || startsWithIgnoringCase(text, "https://") ||
        startsWithIgnoringCase(text, F2URLConstants::urlScheme())) {
        const auto url = platform::Url::parse(text);
        // The segue stays null if the URL doesn't parse or can't be opened, and the text is then
        // searched for an address like other text.
        if (url && platform::Application::shared().canOpenUrl(*url)) segue = F2LinksViewController::segueWithHttpUrl(*url);
    } else if (startsWithIgnoringCase(text, "tel:")) {
        if (const auto url = platform::Url::parse(text)) segue = F2LinksViewController::segueWithTelephoneUrl(*url);
    }
    if (segue) return segue;
    const auto address = firstEmailAddress(text);
    if (!address || !context || !context->interfaceManager()) return nullptr;
    const auto mail = context->interfaceManager()->providerForInterface<F2MessageAppInterface>();
    // Null tells the caller that this parser can't take the command; without the message interface
    // an address alone is not enough.
    if (!mail) return nullptr;
    return mail->composeSegueWithRecipient(mail->personWithEmail(*address, {}), {}, {}, nullptr);
}
