/*
 * Fetches the approval request of a ticket as JSON, draws it as labels and sends the decision on
 * the whole request. Loading the screen, refreshing it and a completed decision lead to
 * retrieveAppr, whose answer goes through showApprovalDescription into the content view. That view
 * keeps the parsed elements and rebuilds its labels from them in show, so a turn of the device
 * needs no new request. The callbacks hold the screen weakly, and an answer that arrives after the
 * screen is gone is dropped.
 */
#include "src/servicedesk/ui/F2SdskApprViewController.h"

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/servicedesk/F2SdskApprTransaction.h"
#include "src/servicedesk/F2SdskCommon.h"
#include "src/servicedesk/ui/F2SdskApp.h"
#include "src/servicedesk/ui/F2SdskTicketContentScrollView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;
using platform::Value;

namespace {

// A height no label reaches, so that sizeThatFits is limited by the width alone.
constexpr double kApprHugeHeight = 1e6;

// Keeps origin and width and changes the height alone. Font and text must be set before, since the
// measurement depends on both.
void fitHeight(Label& label) {
    Rect frame = label.frame();
    frame.size.height = label.sizeThatFits({frame.size.width, kApprHugeHeight}).height;
    label.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2SdskApprContentScrollView> F2SdskApprContentScrollView::create(const Rect& frame) {
    return std::make_shared<F2SdskApprContentScrollView>(frame);
}

// Text that does not start with a number gives "0.00" and "12.5" gives "12.50". The 32-bit float
// keeps about seven digits, so "16777217" comes out as "16777216.00".
std::string F2SdskApprContentScrollView::itemCostText(const std::string& text) {
    // The largest float has 39 digits before the point, so sign, digits and two decimals fit.
    char formatted[64];
    std::snprintf(formatted, sizeof formatted, "%.02f", static_cast<double>(std::strtof(text.c_str(), nullptr)));
    return formatted;
}

// A missing key reads as empty text, so the field is still drawn, with its name and a blank value.
std::string F2SdskApprContentScrollView::valueOf(const Value& object, const char* key) const {
    const Value* value = object.find(key);
    return value ? value->stringValue() : std::string();
}

// Draws everything anew from elements_ and the current frame, so it has to be called again after
// either changes. The metrics must be set before the first show method below, as those read them
// from the members.
void F2SdskApprContentScrollView::show() {
    width_ = frame().size.width;
    // The widths are compared exactly: 320 selects the small metrics and 1024 the two columns,
    // while a width such as 768 gets the large metrics in one column.
    iPhoneDevice_ = width_ == 320;
    iPadLandscape_ = width_ == 1024;
    rightField_ = false;
    // A copy of the list, because removing a child changes the view's own list during the loop.
    const auto children = subviews();
    for (const auto& child : children) child->removeFromSuperview();
    initialHeight_ = iPhoneDevice_ ? 5 : 10;
    font_ = sdskFont(iPhoneDevice_ ? 13 : 15, false);
    boldFont_ = sdskFont(iPhoneDevice_ ? 11 : 14, true);
    leftMargin_ = rightMargin_ = iPhoneDevice_ ? 4 : 10;
    headingHeight_ = iPhoneDevice_ ? 14 : 18;
    fieldHeight_ = iPhoneDevice_ ? 34 : 38;
    ruleHeight_ = 4;
    fieldNameWidth_ = iPhoneDevice_ ? 114 : 140;
    spaceAboveHeading_ = iPhoneDevice_ ? 17 : 20;
    lightColor_ = UIColorF2Theme::F2white();
    textColor_ = UIColorF2Theme::F2amber();
    setShowsVerticalScrollIndicator(rightMargin_ >= 10);

    // y is the top edge of the next row: each show method takes it and returns the one for its
    // successor.
    double y = initialHeight_;
    // In two columns the number of fields in a group must stay even. Eight fields fill four rows
    // here and leave rightField_ false; after an odd number showField would not have moved y, and
    // the heading would land on the half-filled row. The six fields of an item and the four of an
    // approver keep the same rule.
    const std::pair<const char*, const char*> fields[] = {
        {"Req. Name: ", "REQUESTORNAME"}, {"Req. UUID: ", "REQUESTORUUID"},     {"Problem ID: ", "PROBLEMID"},
        {"Problem Name: ", "PROBLEMNAME"}, {"Summary: ", "SUMMARY"},            {"Creation Date: ", "TICKETCREATEDATETIME"},
        {"Appr. Decision: ", "TICKETAPPROVALDECISION"}, {"Total Cost: ", "TOTALCOST"},
    };
    for (const auto& [name, key] : fields) {
        std::string value = valueOf(elements_, key);
        if (std::string(key) == "TICKETCREATEDATETIME") value = F2SdskCommon::formatTimestampString(value, false);
        y = showField(name, value, y);
    }
    y = showHeading("ITEM(S) TO APPROVE", y);
    // The "no items" line stands for a missing list. A list that is there but empty draws just the
    // closing rule.
    if (const Value* items = elements_.find("TICKETITEMSLIST")) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            const Value& item = (*items)[i];
            y = showHorizontalRuleAtHeight(y);
            y = showField("Item Name: ", valueOf(item, "ITEMNAME"), y);
            y = showField("Item ID: ", valueOf(item, "ITEMID"), y);
            y = showField("Item Cost: ", itemCostText(valueOf(item, "ITEMCOST")), y);
            y = showField("Approver Name: ", valueOf(item, "APPROVERNAME"), y);
            y = showField("Approver UUID: ", valueOf(item, "APPROVERUUID"), y);
            y = showField("Status: ", valueOf(item, "STATUS"), y);
        }
        // Each item draws the rule above itself, so the last one still needs a rule below.
        y = showHorizontalRuleAtHeight(y);
    } else {
        y = showHorizontalRuleAtHeight(y);
        y = showNoItemsAtHeight(y);
        y = showHorizontalRuleAtHeight(y);
    }
    // Unlike the items, a missing approver list leaves out its heading as well.
    if (const Value* approvers = elements_.find("ADDITIONALAPPRLIST")) {
        y = showHeading("TICKET APPROVER(S)", y);
        for (std::size_t i = 0; i < approvers->size(); ++i) {
            const Value& entry = (*approvers)[i];
            y = showHorizontalRuleAtHeight(y);
            y = showField("Approver Name: ", valueOf(entry, "ADDAPPROVERNAME"), y);
            y = showField("Approver UUID: ", valueOf(entry, "ADDAPPROVERUUID"), y);
            y = showField("Status: ", valueOf(entry, "ADDSTATUS"), y);
            y = showField("Note: ", valueOf(entry, "ADDNOTE"), y);
        }
        y = showHorizontalRuleAtHeight(y);
    }
    // The top margin is repeated below the last row.
    setContentSize({width_, y + initialHeight_});
}

double F2SdskApprContentScrollView::showHeading(const std::string& text, double y) {
    auto label = Label::create(Rect{{leftMargin_, y + spaceAboveHeading_}, {width_ - leftMargin_ - rightMargin_, headingHeight_}});
    label->setBackgroundColor(Color::clear());
    label->setTextColor(lightColor_);
    label->setFont(boldFont_);
    label->setText(text);
    label->setTextAlignment(TextAlignment::Center);
    fitHeight(*label);
    addSubview(label);
    // The step is fixed, whatever height fitHeight gave the label: with the large metrics it is 20
    // + 18 = 38.
    return y + spaceAboveHeading_ + headingHeight_;
}

// Draws name and value side by side and, at width 1024, puts successive fields alternately into
// the left and right half. The return value tells whether the row is full: y stays the same after
// a left field.
double F2SdskApprContentScrollView::showField(const std::string& name, const std::string& value, double y) {
    const double xOffset = rightField_ ? width_ * 0.5 : 0;
    const double columns = iPadLandscape_ ? 2 : 1;
    auto nameLabel = Label::create(Rect{{leftMargin_ + xOffset, y}, {fieldNameWidth_, fieldHeight_}});
    nameLabel->setBackgroundColor(Color::clear());
    nameLabel->setTextColor(textColor_);
    nameLabel->setTextAlignment(TextAlignment::Left);
    nameLabel->setFont(font_);
    nameLabel->setText(name);
    // At width 1024 the value gets 1024 / 2 - 140 - 10 = 362 points, starting at x 150 in the left
    // column and 662 in the right.
    auto valueLabel = Label::create(Rect{{xOffset + leftMargin_ + fieldNameWidth_, y}, {width_ / columns - fieldNameWidth_ - rightMargin_, fieldHeight_}});
    valueLabel->setNumberOfLines(0);
    valueLabel->setLineBreakMode(LineBreakMode::WordWrap);
    valueLabel->setBackgroundColor(Color::clear());
    valueLabel->setTextColor(lightColor_);
    valueLabel->setFont(font_);
    // Values are unescaped here, so callers pass them as they came in the description.
    valueLabel->setText(F2SdskCommon::unescapeString(value));
    addSubview(nameLabel);
    addSubview(valueLabel);
    if (iPadLandscape_) rightField_ = !rightField_;
    // The flag has just been flipped, so true means that a left field was drawn and the right half
    // of this row is still free.
    if (iPadLandscape_ && rightField_) return y;
    return y + fieldHeight_;
}

// Takes four points in all, with the one-point line starting two points down.
double F2SdskApprContentScrollView::showHorizontalRuleAtHeight(double y) {
    auto rule = View::create({{leftMargin_, y + ruleHeight_ * 0.5}, {width_ - leftMargin_ - rightMargin_, 1}});
    rule->setBackgroundColor(lightColor_);
    rule->setUserInteractionEnabled(false);
    addSubview(rule);
    return y + ruleHeight_;
}

double F2SdskApprContentScrollView::showNoItemsAtHeight(double y) {
    auto label = Label::create(Rect{{leftMargin_, y - (iPhoneDevice_ ? 2 : 1)}, {width_ - leftMargin_ - rightMargin_, headingHeight_}});
    label->setBackgroundColor(Color::clear());
    label->setTextColor(textColor_);
    label->setFont(font_);
    label->setText("no items");
    label->setTextAlignment(TextAlignment::Center);
    addSubview(label);
    return y + headingHeight_;
}

std::shared_ptr<F2SdskApprViewController> F2SdskApprViewController::initWithSdskNumber(std::int32_t sdskNumber, bool isRoot,
                                                                                       const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SdskApprViewController>(sdskNumber, isRoot, userContext);
}

void F2SdskApprViewController::viewDidLoad() {
    F2SdskViewController::viewDidLoad();
    setTitle(isRoot_ ? "APPR " + std::to_string(sdskNumber()) : std::string("APPR"));
    // The button handlers hold the screen weakly, so that a button does not keep its own screen
    // alive.
    std::weak_ptr<F2SdskApprViewController> weak = sharedAs<F2SdskApprViewController>();
    if (isRoot_) {
        navigationItem()->setRightBarButtonItem(BarButtonItem::create("SDSK", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onShowSdsk();
        }));
    }
    // Turns a method of this class into a control handler that does nothing once the screen is
    // gone.
    const auto action = [weak](void (F2SdskApprViewController::*method)()) {
        return [weak, method](Control&, const Event*) {
            if (auto self = weak.lock()) (self.get()->*method)();
        };
    };
    F2AppStackItem::BarItems items;
    items.push_back(BarButtonItem::createWithCustomView(F2ActionItemF2Toolbar::refreshItemTarget(weak, action(&F2SdskApprViewController::onRefresh))));
    auto reject = F2ActionItemF2Toolbar::closeItemTarget(weak, action(&F2SdskApprViewController::onRejectAll));
    reject->setTitle("Reject All");
    items.push_back(BarButtonItem::createWithCustomView(reject));
    items.push_back(BarButtonItem::createWithCustomView(F2ActionItemF2Toolbar::approveItemTarget(weak, action(&F2SdskApprViewController::onApproveAll))));
    if (auto item = stackItem()) item->setToolbarItems(std::move(items));
    // The content view must exist before the request below, because showApprovalDescription drops
    // a description that finds no view to draw it.
    content_ = F2SdskApprContentScrollView::create(view()->bounds());
    content_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    content_->setOpaque(false);
    content_->setBackgroundColor(Color::black());
    content_->setUserInteractionEnabled(true);
    view()->addSubview(content_);
    retrieveAppr(false);
}

// The content follows the view's width by its autoresizing; the form itself (metrics, columns)
// is laid out only by `show`, so a turn of the device draws it again at the new width.
void F2SdskApprViewController::didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) {
    F2SdskViewController::didRotateFromInterfaceOrientation(fromOrientation);
    // Redraws from the elements already held. The turn can come before the view is loaded, when
    // there is no content yet.
    if (content_) content_->show();
}

void F2SdskApprViewController::refresh(bool byUser) {
    F2SdskViewController::refresh(byUser);
    retrieveAppr(false);
    (void)byUser;
}

// A failed look-up closes the screen, which would have nothing to show; the true passed to
// showErrorAlert asks for that.
void F2SdskApprViewController::retrieveAppr(bool fresh) {
    std::weak_ptr<F2SdskApprViewController> weak = sharedAs<F2SdskApprViewController>();
    F2SdskApprTransaction::retrieveApprWithSdskNumber(
        sdskNumber(),
        [weak](const std::string& json) {
            if (auto self = weak.lock()) self->showApprovalDescription(json);
        },
        [weak](const std::string& message) {
            if (auto self = weak.lock()) self->showErrorAlert(message, true);
        },
        fresh);
}

void F2SdskApprViewController::showApprovalDescription(const std::string& json) {
    const auto parsed = platform::JsonSerialization::tryParse(json);
    // A reply that is no JSON, or JSON other than a dictionary, counts as a failed look-up, since
    // the fields are found by key.
    if (!parsed || !parsed->isDictionary()) {
        showErrorAlert(kCouldNotRetrieve, true);
        return;
    }
    if (!content_) return;
    // The elements go in first: show draws what is stored at that moment.
    content_->setElements(*parsed);
    content_->show();
}

void F2SdskApprViewController::onShowSdsk() {
    F2ViewControllerSegue::performSegue(sharedAs<F2SdskApprViewController>(), F2SdskSegue::segueForTicketWithSdskNumber(sdskNumber(), false),
                                        true);
}

// Asks first and sends nothing until the second button is tapped. Approving and rejecting differ
// just in the transaction chosen at the end.
void F2SdskApprViewController::confirmDecision(const char* title, bool approve) {
    std::weak_ptr<F2SdskApprViewController> weak = sharedAs<F2SdskApprViewController>();
    auto alert = F2AlertView::create("Are you sure?", "");
    alert->addButtonWithTitle("Cancel", nullptr);
    alert->addButtonWithTitle(title, [weak, approve] {
        const auto self = weak.lock();
        if (!self) return;
        // The callbacks capture the weak pointer and not self, which would keep a closed screen
        // alive until the reply. On success the request is loaded afresh, so the statuses shown
        // are not cached ones from before the decision.
        auto done = [weak] {
            if (auto screen = weak.lock()) screen->retrieveAppr(true);
        };
        auto failed = [weak](const std::string& message) {
            // False keeps the screen open after a failed decision, so the user still sees the
            // request and can try again.
            if (auto screen = weak.lock()) screen->showErrorAlert(message, false);
        };
        if (approve) F2SdskApproveAllTransaction::approveAllWithSdskNumber(self->sdskNumber(), done, failed);
        else F2SdskRejectAllTransaction::rejectAllWithSdskNumber(self->sdskNumber(), done, failed);
    });
    alert->show();
}

void F2SdskApprViewController::onApproveAll() { confirmDecision("Approve All", true); }

void F2SdskApprViewController::onRejectAll() { confirmDecision("Reject All", false); }
