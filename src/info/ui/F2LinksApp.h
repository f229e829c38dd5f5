#pragma once

#include <memory>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// Link support: the catch-all parser that opens web and application links, dials "tel:" links
// after a question and writes mail to an address in a command, and the hidden "Link Support"
// screen ("/LINKS", the internal firm's only). Its setup also offers the web and telephone segues
// to other features (grid links) through the interface manager.
class F2LinksApp : public F2App {
public:
    static constexpr const char* kClassName = "F2LinksApp";

    explicit F2LinksApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameLinks; }
    std::string userDescription() const override { return "Links"; }
    std::string menuIconName() const override { return "news"; }
    bool isEnabled() const override { return false; }
    std::shared_ptr<F2AppStackController> createAppStack() override;
    // The base's icon; on a tablet over the F2gray1 background.
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// Registered without mnemonics, so it is asked about every command no other parser claims.
class F2LinksParser : public F2CommandParser {
public:
    static constexpr std::int32_t kLinksFirmId = 9001;
    static constexpr const char* kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}";

    explicit F2LinksParser(const std::shared_ptr<F2UserContext>& userContext);
    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    // The first e-mail address in the text, as a search with kEmailPattern finds it.
    static std::optional<std::string> firstEmailAddress(const std::string& text);
    // Every match of kEmailPattern in the text, left to right, as (byte offset, byte length). A
    // direct scan, linear in the text, finding what the expression's leftmost-longest search finds.
    static std::vector<std::pair<std::size_t, std::size_t>> emailMatches(std::string_view text, bool firstOnly = false);

private:
    std::shared_ptr<F2Segue> segueForText(const F2Command& command) const;
};
