#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"

// The quote line on the phone: the regions stacked from the top (an empty one takes no room and no
// gap), a black rule above the ancillary line and one at the bottom; the band's height follows its
// content, so an owner reads the view's height after each hand-over.
class F2QuoteLineViewControllerPhone : public F2QuoteLineViewController {
public:
    explicit F2QuoteLineViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext);

    void loadView() override;
    void updateContent() override;
    void layoutContent() override;

    const std::shared_ptr<View>& bottomDivider() const { return bottomDivider_; }
    const std::shared_ptr<View>& ancillaryDivider() const { return ancillaryDivider_; }

    // The styling both forms share: sizes and colours by position (phone, pad), the containers of
    // the primary block, the general rows and the ancillary line.
    struct Styling {
        double metaFont, groupFont, groupNameFont, groupGap, generalFont, condensedFont, condensedMetaFont;
        platform::ui::Color meta2Color;
    };
    static void styleAndPlace(F2QuoteLineViewController& line, const Styling& styling, View& ancillaryDivider);

private:
    std::shared_ptr<View> bottomDivider_;
    std::shared_ptr<View> ancillaryDivider_;
};
