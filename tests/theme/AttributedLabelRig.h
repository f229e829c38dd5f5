#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelDelegate.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelGeometry.h"
#include "tests/theme/ThemeFixture.h"

class F2AttributedLabel;

// Records what a label tells its host; `opensLinks` says whether it takes link taps.
class RecordingLabelDelegate : public F2AttributedLabelDelegate {
public:
    explicit RecordingLabelDelegate(bool opensLinks = true) : opensLinks_(opensLinks) {}
    void attributedLabelTextDidChange(F2AttributedLabel&) override { ++textChanges; }
    bool implementsOpenLink() const override { return opensLinks_; }
    void attributedLabelOpenLink(F2AttributedLabel&, const std::string& link) override { links.push_back(link); }
    void attributedLabelDefineWord(F2AttributedLabel&, const std::string& text) override { defined.push_back(text); }

    int textChanges = 0;
    std::vector<std::string> links;
    std::vector<std::string> defined;

private:
    bool opensLinks_;
};

// "Read the quarterly report, then reply - thanks." with a link over "the quarterly report" whose last
// word is styled differently (so the link has two runs).
platform::ui::AttributedString sampleLinkText();
inline constexpr int32_t kSampleLinkStart = 5;   // "the"
inline constexpr int32_t kSampleStyledStart = 19;  // "report"
inline constexpr int32_t kSampleLinkEnd = 25;

// `count` lines "Line <i> of the message body", each ending in a line break.
inline std::string numberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Line " + std::to_string(i) + " of the message body\n";
    return text;
}

// A phone screen with a white root view and a label at (0, 40) inside it.
struct AttributedLabelRig {
    explicit AttributedLabelRig(std::shared_ptr<F2AttributedLabel> label, bool pad = false);
    testing_support::ScreenHarness& harness() { return scope.harness(); }
    // A point of a character (`across` its width, on its middle line), in the label's view
    // coordinates.
    platform::ui::Point viewPointOfIndex(int32_t index, double across = 0.5) const;

    ThemeScope scope;
    std::shared_ptr<platform::ui::View> root;
    std::shared_ptr<F2AttributedLabel> label;
    std::shared_ptr<RecordingLabelDelegate> delegate = std::make_shared<RecordingLabelDelegate>();
};
