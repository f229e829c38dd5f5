/*
 * Supplies the link segues and the screen that lists support links. attributedBody marks the web
 * links, e-mail addresses and runnable braced commands in a text and stores a command string with
 * each mark. A tap brings that string to attributedLabelOpenLink, which runs it as a command. When
 * the label's text changes, its height and the scroll area are fitted to it. The plain text is
 * kept from viewDidLoad for msgCompose, which offers it as the body of a message.
 */
#include "src/info/ui/F2LinksViewController.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/text/Range.h"
#include "platform/text/Utf16.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/ScrollView.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/info/ui/F2InfoTextResources.h"
#include "src/info/ui/F2LinksApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/Text/KXNSString.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
using platform::text::Range;

namespace {

constexpr double kMargin = 10;

}  // namespace

std::shared_ptr<F2Segue> F2LinksViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameLinks);
    segue->setRequiresDefaultApp(true);
    // The context and the stack are taken from the segue when it is performed, so nothing is
    // captured and each run makes a new screen. Nothing is shown without a stack or when its state
    // is not 0.
    segue->setPerform([](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack || stack->state() != 0) return;
        stack->setOrPushDetailViewController(initWithUserContext(s.userContext()), s.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2LinksViewController::segueWithTelephoneUrl(const platform::Url& url) {
    if (url.scheme().empty() || !platform::Application::shared().canOpenUrl(url)) return nullptr;
    std::string scheme = url.scheme();
    // Lowered so that "TEL:" passes too, in keeping with the parser's own test, which ignores
    // case.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "tel") return nullptr;
    auto segue = F2Segue::segueWithApp(kF2AppNameLinks);
    segue->setRequiresAppStack(false);
    // The URL is captured by value, since the caller's reference may be gone by the time the segue
    // is performed.
    segue->setPerform([url](F2Segue&) {
        // The number is what follows the scheme and its colon.
        const std::string text = url.string();
        const auto colon = text.find(':');
        // For "tel:5550100" the colon is at 3 and the number is "5550100". Without a colon the
        // whole text is shown.
        const std::string number = colon == std::string::npos ? text : text.substr(colon + 1);
        auto alert = F2AlertView::create({}, "Call: " + number);
        alert->addButtonWithTitle("Cancel", [] {});
        // Dialling waits for this button. It holds its own copy of the URL because the perform
        // block can return before the tap.
        alert->addButtonWithTitle("OK", [url] { KestrolanUIApplication::sharedApplication().openURL(url); });
        alert->show();
    });
    return segue;
}

std::shared_ptr<F2Segue> F2LinksViewController::segueWithHttpUrl(const platform::Url& url) {
    auto segue = F2Segue::segueWithApp(kF2AppNameLinks);
    segue->setRequiresAppStack(false);
    segue->setPerform([url](F2Segue&) {
        auto& application = platform::Application::shared();
        // Checked here and not when the segue is built, so unlike the telephone variant this
        // function has no null result for a URL that can't be opened; performing the segue then
        // does nothing.
        if (application.canOpenUrl(url)) application.openUrl(url);
    });
    return segue;
}

// The toolbar is set up here because the compose button needs a weak pointer to the screen, which
// can't be had inside the constructor. A strong one would let the screen's own toolbar keep it
// alive.
std::shared_ptr<F2LinksViewController> F2LinksViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2LinksViewController>(userContext);
    if (auto item = screen->stackItem()) {
        item->setHidesMasterView(true);
        std::weak_ptr<F2LinksViewController> weak = screen;
        auto compose = F2ActionItemF2Toolbar::composeItemTarget(weak, [weak](Control&, const Event*) {
            if (auto self = weak.lock()) self->msgCompose();
        });
        item->setToolbarItems(F2AppStackItem::BarItems{BarButtonItem::createWithCustomView(compose)});
    }
    return screen;
}

F2LinksViewController::F2LinksViewController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {
    setTitle(kTitle);
}

F2LinksViewController::~F2LinksViewController() = default;

// Works in two passes: the first records for each UTF-16 unit which mark covers it, the second
// turns stretches with the same owner into runs. Web links are marked first, then addresses, then
// braced commands, so on an overlap a command beats an address and an address beats a web link.
AttributedString F2LinksViewController::attributedBody(const std::optional<std::string>& given) {
    const std::string text = given ? *given : F2InfoTextResources::utf8Resource(kLinksResource, "txt").value_or(std::string());
    const std::size_t length = platform::text::utf16Length(text);
    // Which mark owns each UTF-16 unit: later marks over the same stretch replace earlier ones.
    std::vector<std::string> marks;
    // -1 means unmarked; other values are indexes into marks.
    std::vector<int> owner(length, -1);
    auto mark = [&](Range range, std::string link) {
        if (range.location >= length) return;
        // A range that runs past the end of the text is cut there, so the loop can't write outside
        // owner.
        const std::size_t end = std::min(length, range.location + range.length);
        marks.push_back(std::move(link));
        for (std::size_t i = range.location; i < end; ++i) owner[i] = static_cast<int>(marks.size() - 1);
    };
    auto& application = platform::Application::shared();
    for (const auto& match : DataDetector::create(DataDetectorTypes::Link)->matches(text)) {
        // The detector may report a match without a URL; its matched text is then parsed instead.
        // Links the system can't open stay plain.
        auto url = match.url ? match.url : platform::Url::parse(match.text);
        if (url && application.canOpenUrl(*url)) mark(match.range, url->string());
    }
    for (const auto& [at, bytes] : F2LinksParser::emailMatches(text)) {
        const std::string address = text.substr(at, bytes);
        mark(Range{platform::text::utf16Length(std::string_view(text).substr(0, at)), platform::text::utf16Length(address)}, "MSGE " + address);
    }
    std::vector<Range> braced;
    KXNSString::putBracedTextInSet(text, nullptr, &braced);
    // The screen's user's command system decides which braced commands can run.
    const auto context = userContext();
    const auto commands = context ? context->commandSystem() : nullptr;
    for (const Range& range : braced) {
        // The ranges count UTF-16 units while substr counts bytes, so both ends are converted
        // before the cut.
        const std::size_t from = platform::text::utf16ToUtf8Offset(text, range.location);
        const std::size_t to = platform::text::utf16ToUtf8Offset(text, range.location + range.length);
        const std::string command = text.substr(from, to - from);
        // Without a command system no braced text is marked.
        if (commands && commands->canParseCommandString(command)) mark(range, command);
    }

    AttributedString result(text);
    TextAttributes plain;
    plain.font = UIFontF2Theme::F2kestrolanUnicodeI(15).value_or(Font::systemFont(15));
    plain.color = UIColorF2Theme::F2amber();
    // Runs follow each other without gaps and cover the whole text. Owners -1, -1, 0, 0, -1 give a
    // plain run at 0 of length 2, a link at 2 of length 2 and a plain run at 4 of length 1.
    // Adjacent links stay separate because their marks have different indexes. Empty text gives no
    // runs.
    for (std::size_t at = 0; at < length;) {
        std::size_t end = at;
        while (end < length && owner[end] == owner[at]) ++end;
        TextRun run{Range{at, end - at}, plain};
        if (owner[at] >= 0) {
            run.attributes.color = UIColorF2Theme::F2blue();
            run.attributes.link = marks[static_cast<std::size_t>(owner[at])];
        }
        result.runs.push_back(std::move(run));
        at = end;
    }
    return result;
}

void F2LinksViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    scrollView_ = ScrollView::create(view()->bounds());
    scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    scrollView_->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    scrollView_->setDecelerationRate(ScrollView::kDecelerationRateNormal);
    view()->addSubview(scrollView_);
    // A margin on either side keeps the text off the screen's edges.
    Rect area = scrollView_->bounds();
    area.origin.x = kMargin;
    // A view 320 wide leaves 300 for the text; one narrower than both margins gives 0, not a
    // negative width.
    area.size.width = std::max(0.0, area.width() - 2 * kMargin);
    label_ = F2AttributedLabel::create(area);
    label_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label_->setDelegate(std::static_pointer_cast<F2AttributedLabelDelegate>(sharedAs<F2LinksViewController>()));
    label_->setBackgroundColor(view()->backgroundColor());
    auto body = attributedBody();
    // Copied before the move on the next line, which gives the body away.
    plainText_ = body.text;
    label_->setAttributedString(std::move(body));
    scrollView_->addSubview(label_);
}

// Web addresses, "MSGE" links and braced commands all arrive here as command text, so one call
// serves them all. A command that isn't accepted is only logged.
void F2LinksViewController::attributedLabelOpenLink(F2AttributedLabel&, const std::string& link) {
    if (!F2ViewControllerSegue::performCommand(sharedAs<F2LinksViewController>(), link, true)) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "Unsupported Link: %s", link.c_str());
    }
}

void F2LinksViewController::attributedLabelTextDidChange(F2AttributedLabel& label) {
    Rect frame = label.frame();
    frame.size.height = label.textSize().height;
    label.setFrame(frame);
    // The margins taken off in viewDidLoad are added back: a label 300 wide gives content 320
    // wide, the scroll view's own width at that point, so the text scrolls only vertically.
    if (scrollView_) scrollView_->setContentSize({frame.width() + 2 * kMargin, frame.height()});
}

void F2LinksViewController::msgCompose() {
    const auto context = userContext();
    const auto mail = context && context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2MessageAppInterface>() : nullptr;
    if (!mail) return;
    // plainText_ is empty until viewDidLoad has run, so a message composed earlier would have no
    // body.
    if (auto segue = mail->composeSegueWithRecipient(nullptr, kTitle, plainText_, nullptr)) {
        F2ViewControllerSegue::performSegue(sharedAs<F2LinksViewController>(), segue, true);
    }
}
