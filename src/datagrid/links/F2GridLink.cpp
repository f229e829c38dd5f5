/*
 * Parses the text of a grid link once into a kind, the remaining text and a name, and later turns
 * it into an action on the screen it is opened from: a command, a pushed screen or a segue.
 * openInViewController chooses by kind, and openGridLinks goes through it both for a single link
 * and for each button of its sheet. When the interface or app stack a link needs is missing, the
 * opening ends with a log entry and the caller is not told.
 */
#include "src/datagrid/links/F2GridLink.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/foundation/Url.h"
#include "platform/ui/ViewController.h"
#include "src/datagrid/links/F2LinkSupportInterface.h"
#include "src/datagrid/links/F2MarketsInterface.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

namespace {

// The position of a prefix is the Type value of its kind, so the order must follow that enum; the
// four entries take 0 to 3 and leave 4 for Unsupported.
constexpr std::array<std::string_view, 4> kPrefixes{"security:", "view:", "cmd:", "url:"};

// "a;b;" gives "a", "b" and "": one field more than there are separators.
std::vector<std::string> split(const std::string& text, char separator) {
    // Even empty text gives one (empty) field, so callers may use front() and back() without a
    // check.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

// Without a separator find gives npos, and substr then returns the whole text.
std::string head(const std::string& rawLink) { return rawLink.substr(0, rawLink.find(';')); }

std::string lowercase(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes; hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <typename I>
std::shared_ptr<I> provider(const std::shared_ptr<F2ViewController>& viewController) {
    // Gives null when the user context or its interface manager is missing. The controller itself
    // must not be null; openInViewController checks that before openUrl or openView runs.
    auto context = viewController->userContext();
    if (!context || !context->interfaceManager()) return nullptr;
    return context->interfaceManager()->providerForInterface<I>();
}

}  // namespace

std::shared_ptr<F2GridLink> F2GridLink::create(const std::string& text) {
    std::shared_ptr<F2GridLink> link(new F2GridLink());
    link->m_raw = text;
    // Stands when no prefix matches; m_type then keeps its initial Unsupported.
    link->m_rawLink = text;
    for (unsigned kind = 0; kind < kPrefixes.size(); ++kind) {
        if (text.starts_with(kPrefixes[kind])) {
            link->m_type = kind;
            link->m_rawLink = text.substr(kPrefixes[kind].size());
            break;
        }
    }
    // "view:ABC 1;World;" leaves "ABC 1;World;", which splits into "ABC 1", "World" and "": the
    // last field is empty, so the name is "World". "cmd:TOP" has the single field "TOP", which is
    // command and name at once. Empty text has one empty field and leaves the name empty.
    const auto fields = split(link->m_rawLink, ';');
    if (!fields.back().empty()) {
        link->m_name = fields.back();
    } else if (fields.size() >= 2) {
        link->m_name = fields[fields.size() - 2];
    }
    return link;
}

std::string F2GridLink::description() const {
    static constexpr std::array<const char*, 5> kKinds{"security:", "view:", "cmd", "url:", "unknown:"};
    return std::string("Link(") + kKinds[std::min<unsigned>(m_type, Unsupported)] + ":" + m_name + ")";
}

void F2GridLink::logUnsupported() const {
    KXLOG_INFO(KXConsoleCategory::QUOTE, "Tried to open unsupported link:%@", m_rawLink);
}

void F2GridLink::openInViewController(const std::shared_ptr<F2ViewController>& viewController) const {
    if (!viewController) return;
    switch (m_type) {
        case Security: {
            std::string security = m_rawLink;
            // Only the separators go, the text between them stays: "ABC US;" runs as "ABC US Q".
            std::erase(security, ';');
            F2ViewControllerSegue::performCommand(viewController, security + " Q", true);
            break;
        }
        // Only the first field is run: "cmd:TOP;News;" performs "TOP", while "News" is just the
        // name shown.
        case Command: F2ViewControllerSegue::performCommand(viewController, head(m_rawLink), true); break;
        case Url: openUrl(viewController); break;
        case View: openView(viewController); break;
        default: logUnsupported(); break;
    }
}

void F2GridLink::openUrl(const std::shared_ptr<F2ViewController>& viewController) const {
    // A URL link needs a separator, even with nothing after it; without one nothing is opened or
    // logged.
    if (m_rawLink.find(';') == std::string::npos) return;
    // Telephone numbers dial; every other scheme goes to the web segue, which opens only what the
    // device can open. Text that is no URL at all leaves nothing to hand over.
    const auto url = platform::Url::parse(head(m_rawLink));
    if (!url) {
        logUnsupported();
        return;
    }
    // URL schemes ignore case, so "TEL:" has to dial just as "tel:" does.
    const bool telephone = lowercase(url->scheme()) == "tel";
    auto support = provider<F2LinkSupportInterface>(viewController);
    if (!support) {
        KXLOG_INFO(KXConsoleCategory::QUOTE, "No link support to open link:%@", m_rawLink);
        return;
    }
    auto segue = telephone ? support->segueWithTelephoneUrl(*url) : support->segueWithHttpUrl(*url);
    if (segue) F2ViewControllerSegue::performSegue(viewController, segue, true);
}

void F2GridLink::openView(const std::shared_ptr<F2ViewController>& viewController) const {
    if (m_rawLink.find(';') == std::string::npos) return;
    const std::string viewHead = head(m_rawLink);
    const auto words = split(viewHead, ' ');
    std::string viewKey;
    int appId = F2MarketsInterface::kMarketsAppID;
    // Tested before the word count so that a monitor's key keeps all its words: "MONITOR A B"
    // stays whole, while "X A B" is cut to "X B" below.
    if (words.front() == "MONITOR") {
        viewKey = viewHead;
        appId = F2MarketsInterface::kF2MonitorsAppId;
    } else if (words.size() <= 2) {
        viewKey = viewHead;  // one word, or two joined by their one space
    } else {
        // Two adjacent spaces also lead here, as split gives an empty word between them: "X", ""
        // and "B" make the key "X B".
        viewKey = words.front() + " " + words.back();
        KXLOG_INFO(KXConsoleCategory::VIEWLIB, "Unexpected view key (%@), please double check that it works.", m_rawLink);
    }
    auto markets = provider<F2MarketsInterface>(viewController);
    auto stack = F2ViewControllerAppStack::appStack(viewController);
    if (!markets || !stack) {
        KXLOG_INFO(KXConsoleCategory::VIEWLIB, "No markets screen to open link:%@", m_rawLink);
        return;
    }
    auto screen = markets->marketsViewController(m_name, viewKey, appId, viewController->userContext());
    if (screen) stack->pushViewController(screen, F2AppStackContextDetail, true);
}

void F2GridLink::openGridLinks(const std::vector<std::shared_ptr<F2GridLink>>& links,
                               const std::shared_ptr<F2ViewController>& viewController,
                               const std::shared_ptr<platform::ui::View>& fromView) {
    if (links.empty()) {
        KXLOG_INFO(KXConsoleCategory::QUOTE, "Tried to open grid links with an empty link array.");
        return;
    }
    // A lone link opens without asking. A null entry is passed over here as in the loop below.
    if (links.size() == 1) {
        if (links.front()) links.front()->openInViewController(viewController);
        return;
    }
    auto sheet = F2ActionSheet::create();
    std::weak_ptr<F2ViewController> weakController = viewController;
    for (const auto& link : links) {
        if (!link) continue;
        // The button shares ownership of its link, so the caller's list may go away while the
        // sheet is up. It holds the controller weakly: a tap after that screen has gone does
        // nothing.
        sheet->addButtonWithTitle(link->name(), [link, weakController] {
            if (auto controller = weakController.lock()) link->openInViewController(controller);
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    if (fromView) {
        sheet->presentFromView(fromView);
    } else {
        sheet->presentAnimated(true);
    }
}
