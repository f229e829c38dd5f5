#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "src/shell/popover/F2PopoverContainer.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelDelegate.h"

class F2AttributedLabel;

// Popover content showing a run of white text in which some stretches are blue links, each
// running its own block when tapped. Runs are added in order; links are keyed "href_0", "href_1"...
// in the order they were added, whatever plain runs come between them.
class F2LinkPopoverContainer : public F2PopoverContainer, public F2AttributedLabelDelegate {
public:
    static std::shared_ptr<F2LinkPopoverContainer> create(const platform::ui::Rect& frame);
    static std::shared_ptr<F2LinkPopoverContainer> linkPopoverContainerWithString(const std::string& text,
                                                                                  const platform::ui::Rect& frame);

    void addString(const std::string& text) { addString(text, {}); }
    // A run carrying `linkKey` (when not empty) as its link, drawn in the link colour.
    void addString(const std::string& text, const std::string& linkKey);
    void addLink(const std::string& text, std::function<void()> block);

    const std::shared_ptr<F2AttributedLabel>& label() const { return m_label; }
    const platform::ui::AttributedString& text() const { return m_text; }

    bool implementsOpenLink() const override { return true; }
    void attributedLabelOpenLink(F2AttributedLabel& label, const std::string& link) override;

    void viewDidLoad() override;
    void viewDidUnload() override;

    explicit F2LinkPopoverContainer(const platform::ui::Rect& frame);

private:
    std::shared_ptr<F2AttributedLabel> m_label;
    platform::ui::AttributedString m_text;
    std::map<std::string, std::function<void()>> m_hrefDictionary;
};
