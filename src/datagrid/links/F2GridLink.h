#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform::ui {
class View;
}
class F2ViewController;

// A link of a grid cell, row or section, parsed from server text: a kind prefix ("security:",
// "view:", "cmd:", "url:"; case-sensitive), then fields separated by ";", the last non-empty
// one (or the one before an empty last one) naming the link. Opening goes through the screen the
// grid is shown in: commands through its user's command system, views through the markets app
// and URLs through the link-support app, both found in the user's interface manager.
// Main thread only.
class F2GridLink : public platform::Object {
public:
    enum Type : unsigned { Security = 0, View = 1, Command = 2, Url = 3, Unsupported = 4 };

    static std::shared_ptr<F2GridLink> create(const std::string& text);

    unsigned type() const { return m_type; }
    const std::string& name() const { return m_name; }
    const std::string& raw() const { return m_raw; }
    // The text after the kind prefix (all of it for an unsupported kind).
    const std::string& rawLink() const { return m_rawLink; }
    // "Link(<kind>:<name>)".
    std::string description() const override;

    // Opens the link from `viewController` by its kind. URL links open only web pages (http,
    // https) and telephone numbers (tel); any other scheme is logged as unsupported.
    void openInViewController(const std::shared_ptr<F2ViewController>& viewController) const;

    // None: logged. One: opened at once. More: an action sheet, one button per link by name and
    // "Cancel", presented from `fromView` when given.
    static void openGridLinks(const std::vector<std::shared_ptr<F2GridLink>>& links,
                              const std::shared_ptr<F2ViewController>& viewController,
                              const std::shared_ptr<platform::ui::View>& fromView = nullptr);

private:
    F2GridLink() = default;
    void openView(const std::shared_ptr<F2ViewController>& viewController) const;
    void openUrl(const std::shared_ptr<F2ViewController>& viewController) const;
    void logUnsupported() const;

    std::string m_raw;
    std::string m_rawLink;
    unsigned m_type = Unsupported;
    std::string m_name;
};
