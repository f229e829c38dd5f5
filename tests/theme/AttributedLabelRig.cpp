#include "tests/theme/AttributedLabelRig.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"

platform::ui::AttributedString sampleLinkText() {
    platform::ui::TextAttributes link;
    link.link = "doc:quarterly";
    link.color = platform::ui::Color::hex(0x0D85FF);
    platform::ui::TextAttributes styled = link;
    styled.font = platform::ui::Font::boldSystemFont(17);
    return platform::ui::AttributedString(
        "Read the quarterly report, then reply - thanks.",
        {{{kSampleLinkStart, kSampleStyledStart - kSampleLinkStart}, link},
         {{kSampleStyledStart, kSampleLinkEnd - kSampleStyledStart}, styled}});
}

AttributedLabelRig::AttributedLabelRig(std::shared_ptr<F2AttributedLabel> l, bool pad)
    : scope(themeOptions(pad)), root(platform::ui::View::create({0, 0, 320, 568})), label(std::move(l)) {
    root->setBackgroundColor(platform::ui::Color::white(1));
    root->addSubview(label);
    label->setDelegate(delegate);
    harness().show(root);
}

platform::ui::Point AttributedLabelRig::viewPointOfIndex(int32_t index, double across) const {
    const platform::ui::Rect r = label->labelContext()->frameForIndex(index).offsetBy(0, -label->textShift());
    const platform::ui::Rect v = label->viewRectFromLabel(r);
    return {v.x() + v.width() * across, v.midY()};
}
