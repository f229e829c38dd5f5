/*
 * Styles the values of a quote line and stacks its regions from top to bottom. The constructor
 * sets sizes and gutters, loadView puts the four containers and two rules in place, and from then
 * on updateContent passes the line to styleAndPlace while layoutContent turns container heights
 * into positions. Each override runs the base class version first and builds on what it left. The
 * hidden flag that styleAndPlace sets on the ancillary container decides whether layoutContent
 * gives it room, so content has to be updated before it is laid out.
 */
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPhone.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

platform::ui::Font phoneUnicodeI(double size) {
    // The theme's font is optional; when it yields none, the face is looked up by name at the same
    // size, so callers get a font either way.
    return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::named("KestrolanPropUnicodeI", size));
}

platform::ui::Font phoneAvenirHeavy(double size) {
    return UIFontF2Theme::F2avenirHeavy(size).value_or(platform::ui::Font::named("AvenirLT-Heavy", size));
}

std::shared_ptr<platform::ui::View> phoneRule(double width) {
    auto rule = platform::ui::View::create({0, 0, width, 1});
    rule->setBackgroundColor(UIColorF2Theme::F2black());
    rule->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    return rule;
}

}  // namespace

F2QuoteLineViewControllerPhone::F2QuoteLineViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext)
    : F2QuoteLineViewController(userContext) {
    // The reference matters: a plain auto would fill a copy and the controller's own metrics would
    // keep their earlier values.
    auto& m = metrics();
    m.primaryValueFontSize = 40;
    m.minimumPrimaryValueFontSize = 11;
    m.secondaryValueFontSize = 21;
    m.minimumSecondaryValueFontSize = 11;
    m.primaryValueWidth = 145;
    m.secondaryValuesWidth = 145;
    m.secondaryValueGutter = 5;
    m.primaryMetaValueGutter = 4;
    m.verticalGutterBetweenSecondaryAndPrimaryMetaValues = 6;
    m.minimumVerticalGutterBetweenSecondaryAndPrimaryMetaValues = 3;
    m.primaryGroupColumnGutter = 10;
    m.minimumPrimaryGroupColumnGutter = 5;
    m.primaryGroupRowGutter = 6;
    m.generalValueGutter = 10;
    m.ancillaryVerticalMargin = 10;
    m.ancillaryPrimaryGutter = 12;
    m.ancillarySecondaryGutter = 8;
    m.condensedContentInsets = {8, 10, 8, 10};
    m.condensedPrimaryGutter = 15;
    m.condensedSecondaryGutter = 15;
    m.condensedMetaGutter = 5;
}

void F2QuoteLineViewControllerPhone::loadView() {
    F2QuoteLineViewController::loadView();
    // These frames are provisional. With bounds 320 wide the containers start at x 10, 300 wide,
    // with tops at 10, 50, 90 and 130; layoutContent later moves the tops, while the flexible
    // width keeps the side margins when the view resizes.
    Rect rect = view()->bounds().insetBy(10, 10);
    rect.size.height = 40;
    for (const auto& container : {primarySecondaryContainerView(), primaryGroupContainerView(), generalContainerView(),
                                  ancillaryContainerView()}) {
        container->setFrame(rect);
        container->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        rect.origin.y += 40;
    }
    // The rules span the whole content width, unlike the inset containers, and stay at the top
    // edge until layoutContent places them.
    const double width = contentView()->bounds().size.width;
    bottomDivider_ = phoneRule(width);
    ancillaryDivider_ = phoneRule(width);
    contentView()->addSubview(bottomDivider_);
    contentView()->addSubview(ancillaryDivider_);
}

// Being static, this reaches views only through the line it is given, and the caller supplies the
// divider. Value views that are null are skipped, so a line with missing fields can be passed.
void F2QuoteLineViewControllerPhone::styleAndPlace(F2QuoteLineViewController& line, const Styling& styling,
                                                   View& ancillaryDivider) {
    const auto& container = line.primarySecondaryContainerView();
    if (const auto& primary = line.primaryValueView()) {
        primary->setTextColor(UIColorF2Theme::F2white());
        container->addSubview(primary);
    }
    // Indexed in step with metas below: the outer two are fixed and only the middle colour comes
    // from the styling. The condensed colours ignore the styling altogether.
    const platform::ui::Color metaColors[] = {UIColorF2Theme::F2gray3(), styling.meta2Color, UIColorF2Theme::F2gray3()};
    const platform::ui::Color condensedMetaColors[] = {UIColorF2Theme::F2gray3(), UIColorF2Theme::F2gray5(),
                                                       UIColorF2Theme::F2gray3()};
    const F2QuoteLineViewController::ValueView metas[] = {line.primaryMeta1ValueView(), line.primaryMeta2ValueView(),
                                                          line.primaryMeta3ValueView()};
    for (int i = 0; i < 3; ++i) {
        if (const auto& meta = metas[i]) {
            meta->setFont(phoneUnicodeI(styling.metaFont));
            meta->setTextColor(metaColors[i]);
            container->addSubview(meta);
        }
        // Condensed values are only styled here, never added to a container; the same holds for
        // the condensed primary and secondary values at the end.
        if (const auto& condensed = line.condensedPrimaryMetaValueView(static_cast<std::size_t>(i))) {
            condensed->setFont(phoneUnicodeI(styling.condensedMetaFont));
            condensed->setTextColor(condensedMetaColors[i]);
        }
    }
    for (const auto& secondary : line.secondaryValueViews()) container->addSubview(secondary);

    // Group views get fonts, colours and the gap between name and value, but are not added to a
    // container here.
    for (const auto& group : line.primaryGroupViews()) {
        for (const auto& view : group) {
            view->setFont(phoneUnicodeI(styling.groupFont));
            view->setTextColor(UIColorF2Theme::F2white());
            view->nameLabel()->setFont(phoneAvenirHeavy(styling.groupNameFont));
            view->nameLabel()->setTextColor(UIColorF2Theme::F2gray3());
            view->setIntraLabelGap(styling.groupGap);
        }
    }

    const auto& general = line.generalContainerView();
    if (!line.generalViews().empty()) {
        // Held in a local variable because removing a subview changes the container's list during
        // the loop. The old rows go before the new ones are added, so values from an earlier
        // update don't pile up.
        const auto subviews = general->subviews();
        for (const auto& subview : subviews) subview->removeFromSuperview();
        for (const auto& row : line.generalViews()) {
            for (const auto& view : row) {
                view->setFont(phoneUnicodeI(styling.generalFont));
                view->setTextColor(UIColorF2Theme::F2gray8());
                general->addSubview(view);
            }
        }
    }

    const auto& ancillary = line.ancillaryContainerView();
    const auto& model = line.dataModel();
    if (model && model->ancillarySection()) {
        ancillary->setHidden(false);
        if (const auto& primary = line.ancillaryPrimaryValueView()) {
            primary->setFont(phoneUnicodeI(12));
            primary->setTextColor(UIColorF2Theme::F2white());
            primary->nameLabel()->setFont(phoneAvenirHeavy(12));
            primary->nameLabel()->setTextColor(UIColorF2Theme::F2white());
            primary->setIntraLabelGap(10);
            ancillary->addSubview(primary);
        }
        for (const auto& secondary : line.ancillarySecondaryValueViews()) {
            secondary->setFont(phoneUnicodeI(12));
            ancillary->addSubview(secondary);
        }
        // The ancillary line takes touches only if it has a link command that the line can parse.
        // The command is tested first because it may be absent, and is dereferenced only after
        // that.
        const auto command = model->ancillarySectionLinkCommand();
        ancillary->setUserInteractionEnabled(command && line.canParseCommand(*command));
    } else {
        ancillary->setHidden(true);
    }
    // The rule follows the container's flag, so it never shows above an absent ancillary line.
    ancillaryDivider.setHidden(ancillary->isHidden());

    if (const auto& condensed = line.condensedPrimaryValueView()) {
        condensed->setFont(phoneUnicodeI(styling.condensedFont));
        condensed->setTextColor(UIColorF2Theme::F2white());
    }
    for (const auto& condensed : line.condensedSecondaryValueViews()) condensed->setFont(phoneUnicodeI(styling.condensedFont));
}

void F2QuoteLineViewControllerPhone::updateContent() {
    F2QuoteLineViewController::updateContent();
    // The containers and the divider dereferenced below come from loadView, so nothing can be
    // styled earlier.
    if (!isViewLoaded()) return;
    // The values go by position into seven doubles in a row, so a swapped pair would still
    // compile: metas, groups and group names 11, group gap 4, general rows 10, condensed values
    // 13, condensed metas 8.
    styleAndPlace(*this, {11, 11, 11, 4, 10, 13, 8, UIColorF2Theme::F2gray5()}, *ancillaryDivider_);
}

void F2QuoteLineViewControllerPhone::layoutContent() {
    F2QuoteLineViewController::layoutContent();
    if (!isViewLoaded()) return;
    // y is the bottom of the last region placed and gap the space owed before the next. With
    // heights 60, 40 and 30, the tops are 10, 85 and 133 and y ends at 163. If the primary block
    // is empty, gap is still 0 and the groups start at 10.
    double y = 10;
    double gap = 0;
    const auto& primary = *primarySecondaryContainerView();
    if (primary.frame().size.height > 0) {
        F2Utils::setTop(&*primarySecondaryContainerView(), 10);
        y = primary.frame().maxY();
        gap = 15;
    }
    if (primaryGroupContainerView()->frame().size.height > 0) {
        F2Utils::setTop(&*primaryGroupContainerView(), y + gap);
        y = primaryGroupContainerView()->frame().maxY();
        gap = 8;
    }
    if (generalContainerView()->frame().size.height > 0) {
        F2Utils::setTop(&*generalContainerView(), y + gap);
        y = generalContainerView()->frame().maxY();
    }
    // Continuing that example, the ancillary rule sits at 173 and a 32-point ancillary line runs
    // from 174 to 206. The bottom rule follows at 206, making the content 207 high.
    y += 10;
    if (!ancillaryContainerView()->isHidden()) {
        F2Utils::setTop(&*ancillaryDivider_, y);
        F2Utils::setTop(&*ancillaryContainerView(), ancillaryDivider_->frame().maxY());
        y = ancillaryContainerView()->frame().maxY();
    }
    F2Utils::setTop(&*bottomDivider_, y);
    F2Utils::setHeight(&*contentView(), bottomDivider_->frame().maxY());
    // The content view keeps its full height in either mode; only the mask and the outer view
    // shrink to the condensed height.
    const double height = inCondensedMode() ? condensedContentView()->frame().size.height : contentView()->frame().size.height;
    F2Utils::setHeight(&*maskingView(), height);
    F2Utils::setHeight(&*view(), height);
}
