#pragma once

#include <string>

class F2AttributedLabel;

// What an attributed label tells its host; every operation is optional.
class F2AttributedLabelDelegate {
public:
    virtual ~F2AttributedLabelDelegate() = default;
    // A new layout is current; hosts resize the label to its `textSize` here.
    virtual void attributedLabelTextDidChange(F2AttributedLabel& label) { (void)label; }
    // Whether the host takes link taps: only then does a touched link light up and a tapped one
    // reach `attributedLabelOpenLink`.
    virtual bool implementsOpenLink() const { return false; }
    // A link was tapped; `link` is the value of its link attribute.
    virtual void attributedLabelOpenLink(F2AttributedLabel& label, const std::string& link) {
        (void)label;
        (void)link;
    }
    // "Define" was chosen for the selected text.
    virtual void attributedLabelDefineWord(F2AttributedLabel& label, const std::string& text) {
        (void)label;
        (void)text;
    }
};
