#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "src/servicedesk/ui/F2SdskTicketViewController.h"

namespace platform::ui {
class Label;
}

// Draws an approval request from its description (docs/servicedesk.md): the request's eight
// fields, "ITEM(S) TO APPROVE" with each item, and "TICKET APPROVER(S)" when the list is there.
// Metrics by the exact width, as the ticket's. Main thread only.
class F2SdskApprContentScrollView : public platform::ui::ScrollView {
public:
    static std::shared_ptr<F2SdskApprContentScrollView> create(const platform::ui::Rect& frame);
    explicit F2SdskApprContentScrollView(const platform::ui::Rect& frame) : ScrollView(frame) {}

    const platform::Value& elements() const { return elements_; }
    void setElements(platform::Value elements) { elements_ = std::move(elements); }
    void show();

    // "%.02f" of the text read as a 32-bit float.
    static std::string itemCostText(const std::string& text);

private:
    double showHeading(const std::string& text, double y);
    double showField(const std::string& name, const std::string& value, double y);
    double showHorizontalRuleAtHeight(double y);
    double showNoItemsAtHeight(double y);
    std::string valueOf(const platform::Value& object, const char* key) const;

    platform::Value elements_;
    double width_ = 0;
    bool iPhoneDevice_ = false;
    bool iPadLandscape_ = false;
    bool rightField_ = false;
    double initialHeight_ = 0, leftMargin_ = 0, rightMargin_ = 0, headingHeight_ = 0, fieldHeight_ = 0, ruleHeight_ = 4, fieldNameWidth_ = 0,
           spaceAboveHeading_ = 0;
    platform::ui::Font font_, boldFont_;
    platform::ui::Color lightColor_, textColor_;
};

// The approval request of one ticket, approved or rejected as a whole ("SDSK" back to the ticket,
// root only). A failed look-up says why and leaves the screen.
class F2SdskApprViewController : public F2SdskViewController {
public:
    static constexpr const char* kCouldNotRetrieve = "Could not retrieve APPR %d";

    static std::shared_ptr<F2SdskApprViewController> initWithSdskNumber(std::int32_t sdskNumber, bool isRoot,
                                                                        const std::shared_ptr<F2UserContext>& userContext);
    F2SdskApprViewController(std::int32_t sdskNumber, bool isRoot, const std::shared_ptr<F2UserContext>& userContext)
        : F2SdskViewController(sdskNumber, userContext), isRoot_(isRoot) {}

    bool isRoot() const { return isRoot_; }
    const std::shared_ptr<F2SdskApprContentScrollView>& content() const { return content_; }

    void viewDidLoad() override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    // `fresh`: after a decision, not from the response cache.
    void retrieveAppr(bool fresh);
    void onRefresh() { retrieveAppr(false); }
    void onShowSdsk();
    void onApproveAll();
    void onRejectAll();
    void showApprovalDescription(const std::string& json);

private:
    void confirmDecision(const char* title, bool approve);

    bool isRoot_;
    std::shared_ptr<F2SdskApprContentScrollView> content_;
};
