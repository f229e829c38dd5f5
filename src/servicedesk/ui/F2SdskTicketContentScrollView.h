#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextViewDelegate.h"

class F2Segue;
class F2UserContext;
namespace platform::ui {
class GestureRecognizer;
class Label;
class TextView;
class ViewController;
}  // namespace platform::ui

// The two faces of every service-desk screen.
inline constexpr const char* kSdskFontName = "Verdana";
inline constexpr const char* kSdskBoldFontName = "Verdana-Bold";
// The service-desk face at a size (the bundle's file registered on first use).
platform::ui::Font sdskFont(double size, bool bold);

// Draws one ticket from its screen description (the "screen" array, docs/servicedesk.md) in the
// terminal's look: white headings and values, amber field names and notes, blue commands, green
// for a resolved ticket. Lays everything out again on `show`, by the exact width of the view: 320
// points the narrow metrics, 1024 two columns of field rows, any other width the wide metrics.
// Commands in braces in note texts, value menus and phone numbers are tappable. Main thread only.
class F2SdskTicketContentScrollView : public platform::ui::ScrollView, public platform::ui::TextViewDelegate {
public:
    static std::shared_ptr<F2SdskTicketContentScrollView> create(const platform::ui::Rect& frame,
                                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::int32_t sdskNumber);
    F2SdskTicketContentScrollView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext,
                                  std::int32_t sdskNumber);

    const platform::Value& elements() const { return elements_; }
    void setElements(platform::Value elements) { elements_ = std::move(elements); }
    // One complete layout pass.
    void show();

    // Note texts are never editable.
    bool shouldBeginEditing(platform::ui::TextView&) override { return false; }

    struct Metrics {
        double initialHeight, leftMargin, rightMargin, headingHeight, iPhoneHeadingHeight, fieldHeight, fieldNameWidth, spaceAboveRule,
            headingSpace, fontSize, boldFontSize;
    };
    static Metrics metricsForWidth(double width);
    const Metrics& metrics() const { return metrics_; }
    bool isNarrow() const { return iPhoneDevice_; }
    bool isTwoColumns() const { return iPadLandscape_; }

    // The tap handlers (also reached by tests).
    void textViewTapped(platform::ui::TextView& textView, platform::ui::Point pointInTextView);
    void commandLabelTapped(const platform::ui::Label& label);
    // The command text a menu entry runs: "&&& " removed and the rest cut to 11 characters when
    // the text holds "&&&".
    static std::string menuCommandText(const std::string& cmdText);
    // The first heading's text: "KESTROLAN/ " made "KESTROLAN - ", cut before the last " - ".
    static std::string firstHeadingText(const std::string& heading);

private:
    void setStyle();
    double showHeading(const platform::Value& element, double y);
    double showField(const platform::Value& element, double y);
    double showHorizontalRuleAtHeight(double y);
    double showText(const platform::Value& text, double y);
    double showTexts(const platform::Value& texts, double y);
    double showTextCmds(const platform::Value& list, double y);
    double showFieldWithNameText(const std::string& name, const std::string& value, const platform::Value* command, bool resolved,
                                 double y);
    void setTextAlignment(const std::string& align, platform::ui::Label& label) const;
    void addCommand(const platform::Value& command, const std::shared_ptr<platform::ui::Label>& label);
    void layoutHeadingLabels();
    void flashLabel(const std::shared_ptr<platform::ui::Label>& label);
    std::shared_ptr<platform::ui::Label> makeLabel(const platform::ui::Rect& frame, const platform::ui::Font& font,
                                                   platform::ui::Color color) const;
    void runMenuObject(const platform::Value& menu);
    void performSegue(const std::shared_ptr<F2Segue>& segue);
    std::shared_ptr<platform::ui::ViewController> viewController() const;
    static void showNotSupported();

    platform::Value elements_;
    std::weak_ptr<F2UserContext> userContext_;
    std::int32_t sdskNumber_;
    std::map<const platform::ui::Label*, platform::Value> commandsMap_;
    double width_ = 0;
    bool iPhoneDevice_ = false;
    bool iPadLandscape_ = false;
    bool rightField_ = false;
    int elementsFromHeading_ = 0;
    bool resolvedNote_ = false;
    std::shared_ptr<platform::ui::Label> headingDateLabel_, headingNameLabel_, headingNoteLabel_;
    Metrics metrics_{};
    platform::ui::Font font_;
    platform::ui::Font boldFont_;
    platform::ui::Color lightColor_, textColor_, commandColor_, resolvedColor_;
};
