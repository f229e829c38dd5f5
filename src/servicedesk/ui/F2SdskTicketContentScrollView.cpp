/*
 * Draws a ticket from a list of elements, top to bottom, and runs the commands in it. show hands
 * each element to the method for its "class", passing the current y and taking back the next one.
 * Column, distance from the last heading, resolution colour and heading labels are kept in members
 * on the way, so the drawing depends on the order of the elements and show resets this state
 * first. Taps on labels lead through an action sheet, taps on links through the text layout;
 * commands from both end in performSegue, which needs a view controller above this view.
 */
#include "src/servicedesk/ui/F2SdskTicketContentScrollView.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/Utf16.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/servicedesk/F2SdskCommon.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

using namespace platform::ui;
using platform::Value;

namespace {

// Also passed as a width where a text is to be measured on a single line.
constexpr double kHugeHeight = 1e6;

std::string textOf(const Value& object, std::string_view key) {
    const Value* value = object.find(key);
    return value ? value->stringValue() : std::string();
}

// A text shorter than the prefix simply compares unequal, so no length check is needed.
bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The needle must not be empty: find would match again and again and the loop would not end.
std::string contentReplaceAll(std::string text, const std::string& needle, const std::string& replacement) {
    std::size_t at = 0;
    while ((at = text.find(needle, at)) != std::string::npos) {
        text.replace(at, needle.size(), replacement);
        // Continues behind the inserted text, so a replacement that contains the needle is not
        // replaced again.
        at += replacement.size();
    }
    return text;
}

std::string sdskSubject(std::int32_t number) { return "SDSK " + std::to_string(number); }

}  // namespace

Font sdskFont(double size, bool bold) {
    const auto font = bold ? UIFontF2Theme::fontWithName(kSdskBoldFontName, size, "verdanab.ttf")
                           : UIFontF2Theme::fontWithName(kSdskFontName, size, "verdana.ttf");
    // When the named font cannot be had, the system font of the same size and weight stands in, so
    // callers need no check.
    return font ? *font : (bold ? Font::boldSystemFont(size) : Font::systemFont(size));
}

std::shared_ptr<F2SdskTicketContentScrollView> F2SdskTicketContentScrollView::create(const Rect& frame,
                                                                                     const std::shared_ptr<F2UserContext>& userContext,
                                                                                     std::int32_t sdskNumber) {
    return std::make_shared<F2SdskTicketContentScrollView>(frame, userContext, sdskNumber);
}

// Starting with an empty array lets show run before any elements are set; it then draws nothing.
F2SdskTicketContentScrollView::F2SdskTicketContentScrollView(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext,
                                                             std::int32_t sdskNumber)
    : ScrollView(frame), elements_(Value::array()), userContext_(userContext), sdskNumber_(sdskNumber) {}

// The values are positional and must follow the order of the members of Metrics. Only a width of
// exactly 320 gets the small set.
F2SdskTicketContentScrollView::Metrics F2SdskTicketContentScrollView::metricsForWidth(double width) {
    if (width == 320) return {5, 4, 4, 20, 8, 34, 114, 17, 10, 13, 11};
    return {10, 10, 10, 20, 8, 38, 140, 20, 0, 15, 14};
}

// Needs width_ to be current and must run before the first element is drawn, since the drawing
// methods take fonts, colours and metrics from the members set here.
void F2SdskTicketContentScrollView::setStyle() {
    metrics_ = metricsForWidth(width_);
    font_ = sdskFont(metrics_.fontSize, false);
    boldFont_ = sdskFont(metrics_.boldFontSize, true);
    lightColor_ = UIColorF2Theme::F2white();
    textColor_ = UIColorF2Theme::F2amber();
    commandColor_ = UIColorF2Theme::F2blue();
    resolvedColor_ = UIColorF2Theme::F2green();
    setShowsVerticalScrollIndicator(metrics_.rightMargin >= 10);
}

// Rebuilds the whole content for the current width. The labels of the previous drawing are
// removed, so pointers to them must not be kept across a call.
void F2SdskTicketContentScrollView::show() {
    width_ = frame().size.width;
    iPhoneDevice_ = width_ == 320;
    iPadLandscape_ = width_ == 1024;
    rightField_ = false;
    elementsFromHeading_ = 0;
    resolvedNote_ = false;
    headingDateLabel_.reset();
    headingNameLabel_.reset();
    headingNoteLabel_.reset();
    // The map is keyed by label address. Left in place, an entry could match a new label that
    // happens to get the address of a removed one.
    commandsMap_.clear();
    // Copied, because removing a child alters the list being walked.
    const auto children = subviews();
    for (const auto& child : children) child->removeFromSuperview();
    setStyle();

    double y = metrics_.initialHeight;
    if (const auto* list = elements_.arrayPtr()) {
        for (const Value& element : *list) {
            const std::string kind = textOf(element, "class");
            if (kind == "heading") {
                // A heading ends the resolution note before it, so the texts that follow are no
                // longer drawn in the resolved colour.
                resolvedNote_ = false;
                y = showHeading(element, y);
                // Reset after showHeading, which still needs the old count to recognise the first
                // heading. The increment below then makes it 1 for the element after the heading
                // and 2 for the next, the values by which showText finds the note's date and
                // showTexts its number.
                elementsFromHeading_ = 0;
            } else if (kind == "field") {
                y = showField(element, y);
            } else if (kind == "horizontal_rule") {
                y = showHorizontalRuleAtHeight(y);
            } else if (kind == "backend_request") {
                KXLOG_INFO(KXConsoleCategory::LOG, "Unsupported BackendRequest");
            } else if (kind == "text") {
                y = showText(element["text"], y);
            } else if (kind == "texts") {
                y = showTexts(element["texts"], y);
            } else if (kind == "text_cmds") {
                y = showTextCmds(element["text_cmds"], y);
            }
            // Elements that draw nothing are counted too, so one placed between a heading and its
            // date would shift both positions.
            ++elementsFromHeading_;
            setContentSize({width_, y});
        }
    }
    // Adds the top margin again below the last element.
    setContentSize({width_, y + metrics_.initialHeight});
}

std::shared_ptr<Label> F2SdskTicketContentScrollView::makeLabel(const Rect& frame, const Font& font, Color color) const {
    auto label = Label::create(frame);
    label->setBackgroundColor(Color::clear());
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// Rewrites the slash form and then cuts from the last " - " on: "KESTROLAN/ Desk - 123" becomes
// "KESTROLAN - Desk - 123" and finally "KESTROLAN - Desk". A text without " - " stays as it is.
std::string F2SdskTicketContentScrollView::firstHeadingText(const std::string& heading) {
    std::string text = contentReplaceAll(heading, "KESTROLAN/ ", "KESTROLAN - ");
    const std::size_t last = text.rfind(" - ");
    if (last != std::string::npos) text.erase(last);
    return text;
}

double F2SdskTicketContentScrollView::showHeading(const Value& element, double y) {
    const double inner = width_ - metrics_.leftMargin - metrics_.rightMargin;
    auto label = makeLabel({{metrics_.leftMargin, y}, {inner, metrics_.headingHeight}}, boldFont_, lightColor_);
    const std::string heading = textOf(element, "heading");
    // The count is 0 just when the heading is the first element, as the loop in show raises it
    // after each one. This heading is shortened and not remembered, so layoutHeadingLabels never
    // moves it.
    if (elementsFromHeading_ == 0) {
        label->setText(firstHeadingText(heading));
    } else {
        label->setText(heading);
        // A later heading opens a new note. The date and number labels of the previous note are
        // forgotten, so that their widths do not count when this heading is laid out.
        headingNameLabel_ = label;
        headingDateLabel_.reset();
        headingNoteLabel_.reset();
    }
    setTextAlignment("center", *label);
    addSubview(label);
    return y + metrics_.headingHeight;
}

double F2SdskTicketContentScrollView::showField(const Value& element, double y) {
    const std::string name = textOf(element, "name");
    const std::string value = textOf(element, "value");
    // The name has to match with its colon and trailing space for the value to get the resolved
    // colour.
    return showFieldWithNameText(name, value, nullptr, name == "Status: " && value == "Resolved", y);
}

// Draws a name and its value in one row, or in half a row at width 1024. A command makes the value
// tappable, and its colour takes precedence over the resolved one. A null command means plain
// text.
double F2SdskTicketContentScrollView::showFieldWithNameText(const std::string& name, const std::string& value, const Value* command,
                                                           bool resolved, double y) {
    const double xOffset = rightField_ ? width_ * 0.5 : 0;
    const double columns = iPadLandscape_ ? 2 : 1;
    auto nameLabel = makeLabel({{metrics_.leftMargin + xOffset, y}, {metrics_.fieldNameWidth, metrics_.fieldHeight}}, font_, textColor_);
    nameLabel->setTextAlignment(TextAlignment::Left);
    nameLabel->setText(name);
    const Color valueColor = command ? commandColor_ : resolved ? resolvedColor_ : lightColor_;
    auto valueLabel = makeLabel({{xOffset + metrics_.leftMargin + metrics_.fieldNameWidth, y},
                                 {width_ / columns - metrics_.fieldNameWidth - metrics_.rightMargin, metrics_.fieldHeight}},
                                font_, valueColor);
    valueLabel->setNumberOfLines(0);
    valueLabel->setLineBreakMode(LineBreakMode::WordWrap);
    valueLabel->setText(value);
    // Comes after setText, because addCommand narrows the label to the text it holds.
    if (command) addCommand(*command, valueLabel);
    addSubview(nameLabel);
    addSubview(valueLabel);
    if (iPadLandscape_) rightField_ = !rightField_;
    // After a left field y stays, so that the next field fills the right half of the same row.
    if (iPadLandscape_ && rightField_) return y;
    return y + metrics_.fieldHeight;
}

double F2SdskTicketContentScrollView::showHorizontalRuleAtHeight(double y) {
    auto rule = View::create({{metrics_.leftMargin, y + metrics_.spaceAboveRule}, {width_ - metrics_.leftMargin - metrics_.rightMargin, 1}});
    rule->setBackgroundColor(lightColor_);
    rule->setUserInteractionEnabled(false);
    addSubview(rule);
    return y + metrics_.spaceAboveRule + 1;
}

// Draws one text, either as a date label or as a text view with links. For the latter the label
// serves to measure: it is fitted to the wrapped text and stays invisible, while the text view
// placed over it shows the text and takes the taps.
double F2SdskTicketContentScrollView::showText(const Value& object, double y) {
    const std::string text = F2SdskCommon::unescapeString(textOf(object, "text"));
    const std::string type = textOf(object, "type");
    const std::string align = textOf(object, "align");
    const Value* emphasize = object.find("emphasize");
    const Font& font = emphasize && emphasize->boolValue() ? boldFont_ : font_;
    const double inner = width_ - metrics_.leftMargin - metrics_.rightMargin;
    // The height of 100 is provisional; setTextAlignment replaces it once the text is set.
    auto label = makeLabel({{metrics_.leftMargin, y}, {inner, 100}}, font, lightColor_);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    addSubview(label);
    if (type == "date") {
        label->setText(F2SdskCommon::formatTimestampString(text, iPhoneDevice_));
        // A date right after a heading moves up into the heading's line, and the returned y goes
        // back as well. With a heading of height 20 at y 100, the date is handed 120, is drawn at
        // 100 and returns 100, so the note number lands on the same line and then moves y on.
        if (elementsFromHeading_ == 1) {
            Rect frame = label->frame();
            frame.origin.y -= metrics_.headingHeight;
            label->setFrame(frame);
            setTextAlignment("left", *label);
            headingDateLabel_ = label;
            return y - metrics_.headingHeight;
        }
        setTextAlignment(align, *label);
        return y + label->frame().size.height;
    }
    label->setText(text);
    setTextAlignment(align, *label);
    // Hides the label but keeps its fitted frame for the height.
    label->setTextColor(Color::clear());
    const double height = label->frame().size.height;
    // The text view reaches 5 points beyond the label on the left and right and 8 above and below,
    // while y advances by the label's height alone. The frames of neighbouring texts therefore
    // overlap, and the background has to stay clear.
    auto textView = F2ThemeTextView::create({{metrics_.leftMargin - 5, y - 8}, {width_ + 10 - metrics_.leftMargin - metrics_.rightMargin, height + 16}});
    textView->setEditable(false);
    textView->setScrollEnabled(false);
    textView->setBackgroundColor(Color::clear());
    textView->setFont(font);
    textView->setTextColor(resolvedNote_ ? resolvedColor_ : textColor_);
    AttributedString attributed(text);
    TextRun whole;
    // Ranges count UTF-16 units, not the bytes of the string, so text.size() would be too long for
    // accented letters.
    whole.range = {0, platform::text::utf16Length(text)};
    whole.attributes.font = font;
    whole.attributes.color = resolvedNote_ ? resolvedColor_ : textColor_;
    // The run for the whole text goes first and the link runs follow, each covering part of it.
    attributed.runs.push_back(whole);
    const auto context = userContext_.lock();
    const auto commands = context ? context->commandSystem() : nullptr;
    if (commands) {
        for (const auto& link : F2LinkParser::create(commands)->linksInString(text, false, false)) {
            const auto command = commands->commandWithString(link->linkText());
            // Marks just those links whose command leads to a segue, so text that merely looks
            // like a command stays plain.
            if (!command || !commands->segueForCommand(command)) continue;
            TextRun run;
            run.range = link->linkRange();
            run.attributes.color = UIColorF2Theme::F2blue();
            run.attributes.link = link->linkText();
            attributed.runs.push_back(run);
        }
    }
    textView->setAttributedText(attributed);
    textView->setDelegate(std::static_pointer_cast<TextViewDelegate>(sharedAs<F2SdskTicketContentScrollView>()));
    std::weak_ptr<F2SdskTicketContentScrollView> weak = sharedAs<F2SdskTicketContentScrollView>();
    // The recognizer belongs to the text view, so a strong capture of the text view would be a
    // cycle that keeps both alive.
    std::weak_ptr<TextView> weakText = textView;
    textView->addGestureRecognizer(TapGestureRecognizer::create([weak, weakText](GestureRecognizer& recognizer) {
        const auto self = weak.lock();
        const auto tapped = weakText.lock();
        if (self && tapped && recognizer.state() == GestureState::Ended) self->textViewTapped(*tapped, recognizer.locationIn(tapped.get()));
    }));
    addSubview(textView);
    return y + height;
}

// Gives certain pairs a form of their own, by the key of the second text: a field row for phones
// and dates, the heading line for a note number, nothing for "softVers". Other lists are drawn
// text by text. Anything but a list draws nothing and leaves y unchanged.
double F2SdskTicketContentScrollView::showTexts(const Value& texts, double y) {
    const auto* list = texts.arrayPtr();
    if (!list) return y;
    if (list->size() == 2) {
        const Value& first = (*list)[0];
        const Value& second = (*list)[1];
        const std::string key = textOf(second, "key");
        if (key == "softVers") return y;
        if (key == "cPhone" || key == "uPhone" || key == "cDate" || key == "rDate" || key == "uDate") {
            std::string value = textOf(second, "text");
            if (textOf(second, "type") == "date") value = F2SdskCommon::formatTimestampString(value, false);
            const bool phone = textOf(second, "type") == "phone";
            // For a phone the text object itself is passed as the command. It is not a list, which
            // is how commandLabelTapped tells a number to call from a menu.
            return showFieldWithNameText(textOf(first, "text"), value, phone ? &second : nullptr, false, y);
        }
        if (startsWith(key, "nNum_")) {
            // Stays set until the next heading, so the texts of this note are drawn in the
            // resolved colour.
            if (textOf(first, "text") == "Resolution") resolvedNote_ = true;
            // True for the second element after a heading, normally behind the date, which has
            // moved y back to the heading's line. Elsewhere the pair is drawn as ordinary texts
            // below.
            if (elementsFromHeading_ == 2) {
                auto label = makeLabel({{metrics_.leftMargin, y}, {width_ - metrics_.leftMargin - metrics_.rightMargin, metrics_.headingHeight}},
                                       boldFont_, lightColor_);
                label->setText(std::string(iPhoneDevice_ ? "" : "Note ") + textOf(second, "text"));
                label->setTextAlignment(TextAlignment::Right);
                addSubview(label);
                headingNoteLabel_ = label;
                // Called once the number label exists, because the heading's place depends on the
                // widths of date, heading and number together.
                layoutHeadingLabels();
                return y + metrics_.headingHeight + (iPhoneDevice_ ? metrics_.iPhoneHeadingHeight : 0);
            }
        }
    }
    for (const Value& text : *list) y = showText(text, y);
    return y;
}

double F2SdskTicketContentScrollView::showTextCmds(const Value& list, double y) {
    const auto* items = list.arrayPtr();
    // The explicit reference return matters: the address of the menu is passed on below, and a
    // returned copy would be a temporary.
    const auto menuOf = [](const Value& item) -> const Value& { return item["cmds"]; };
    // The one supported form is a pair whose first item has no commands and serves as the name,
    // while the second supplies the value and its menu. Other forms are logged and take no space.
    if (items && items->size() == 2 && menuOf((*items)[0]).size() == 0) {
        const Value& second = (*items)[1];
        return showFieldWithNameText(textOf((*items)[0]["text"], "text"), textOf(second["text"], "text"), &menuOf(second), false, y);
    }
    KXLOG_INFO(KXConsoleCategory::LOG, "Unsupported TextCmds: %s", list.description().c_str());
    return y;
}

// Besides aligning, this fits the label's height to its text, so it has to be called after font
// and text are set. An unknown or empty alignment leaves the alignment as it was and still fits
// the height.
void F2SdskTicketContentScrollView::setTextAlignment(const std::string& align, Label& label) const {
    if (align == "left") label.setTextAlignment(TextAlignment::Left);
    else if (align == "right") label.setTextAlignment(TextAlignment::Right);
    else if (align == "center") label.setTextAlignment(TextAlignment::Center);
    Rect frame = label.frame();
    frame.size.height = label.sizeThatFits({frame.size.width, kHugeHeight}).height;
    label.setFrame(frame);
}

void F2SdskTicketContentScrollView::addCommand(const Value& command, const std::shared_ptr<Label>& label) {
    label->setUserInteractionEnabled(true);
    std::weak_ptr<F2SdskTicketContentScrollView> weak = sharedAs<F2SdskTicketContentScrollView>();
    std::weak_ptr<Label> weakLabel = label;
    label->addGestureRecognizer(TapGestureRecognizer::create([weak, weakLabel](GestureRecognizer& recognizer) {
        const auto self = weak.lock();
        const auto tapped = weakLabel.lock();
        if (self && tapped && recognizer.state() == GestureState::Ended) self->commandLabelTapped(*tapped);
    }));
    // The command is copied into the map, so it does not depend on the element it came from.
    commandsMap_[label.get()] = command;
    Rect frame = label->frame();
    // Narrows the label to its text, so that the blank space to the right does not react to taps.
    // The minimum keeps a long text within its column.
    frame.size.width = std::min(frame.size.width, label->sizeThatFits({kHugeHeight, frame.size.height}).width);
    label->setFrame(frame);
}

// At width 320, moves a centred heading aside when it would come too close to the date on its left
// or the note number on its right. It must run once per heading, since the shift is added to the
// current position.
void F2SdskTicketContentScrollView::layoutHeadingLabels() {
    if (!iPhoneDevice_ || !headingNameLabel_) return;
    const auto needed = [](const std::shared_ptr<Label>& label) {
        // A label that was not drawn counts as having no width.
        return label ? label->sizeThatFits({kHugeHeight, kHugeHeight}).width : 0.0;
    };
    const double d = needed(headingDateLabel_);
    const double n = needed(headingNameLabel_);
    const double t = needed(headingNoteLabel_);
    // 160 is the middle of the 320 points. The centred heading takes n / 2 on each side of it, and
    // the gap, the neighbouring label and the margin must fit into the rest.
    if (n / 2 + metrics_.headingSpace + d + metrics_.leftMargin > 160 || n / 2 + metrics_.headingSpace + t + metrics_.rightMargin > 160) {
        Rect frame = headingNameLabel_->frame();
        // Moves the heading's centre to the middle of the space left between the two labels. With
        // a left margin of 4, a date 100 wide and a number 40 wide, the shift is 4 + 100 + 90 -
        // 160 = 34 points to the right.
        frame.origin.x += metrics_.leftMargin + d + (320 - d - t) / 2 - 160;
        headingNameLabel_->setFrame(frame);
    }
}

void F2SdskTicketContentScrollView::flashLabel(const std::shared_ptr<Label>& label) {
    std::weak_ptr<Label> weak = label;
    View::animate(
        0.15, [weak] { if (auto l = weak.lock()) l->setAlpha(0.5); },
        [weak](bool finished) {
            // An interrupted fade does not start the second one, which brings the label back to
            // full opacity.
            if (!finished) return;
            View::animate(0.15, [weak] { if (auto l = weak.lock()) l->setAlpha(1.0); });
        });
}

// Text without "&&&" is used whole. Otherwise the marker is removed and the start is kept: "&&&
// MSG 12345678901" becomes "MSG 1234567", eleven characters with the space.
std::string F2SdskTicketContentScrollView::menuCommandText(const std::string& cmdText) {
    if (cmdText.find("&&&") == std::string::npos) return cmdText;
    std::string text = contentReplaceAll(cmdText, "&&& ", "");
    // Eleven characters, never cutting one in two.
    std::size_t bytes = 0;
    // Each round takes one byte and then the UTF-8 continuation bytes that follow, those whose top
    // bits are 10, so a two-byte letter counts as one character.
    for (int characters = 0; bytes < text.size() && characters < 11; ++characters) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return text.substr(0, bytes);
}

// Opens the sheet for a tapped value: one button per entry when the command is a list, or a call
// button when it is a phone. Any other command gets a sheet with just Cancel.
void F2SdskTicketContentScrollView::commandLabelTapped(const Label& label) {
    const auto found = commandsMap_.find(&label);
    if (found == commandsMap_.end()) return;
    const Value command = found->second;
    // The flash and the sheet need shared ownership, while the caller passes a reference. Looking
    // among the subviews yields it and also drops a tap on a label that a redraw has removed.
    std::shared_ptr<Label> shared;
    for (const auto& child : subviews())
        if (child.get() == &label) shared = std::static_pointer_cast<Label>(child);
    if (!shared) return;
    flashLabel(shared);
    auto sheet = F2ActionSheet::create("");
    std::weak_ptr<F2SdskTicketContentScrollView> weak = sharedAs<F2SdskTicketContentScrollView>();
    if (const auto* menus = command.arrayPtr()) {
        for (const Value& menu : *menus) {
            // The entry is captured by value, because the sheet stays open after this method
            // returns and a redraw may clear the map meanwhile.
            sheet->addButtonWithTitle(textOf(menu, "menu_text"), [weak, menu] {
                if (auto self = weak.lock()) self->runMenuObject(menu);
            });
        }
    } else if (textOf(command, "type") == "phone") {
        const std::string number = textOf(command, "text");
        sheet->addButtonWithTitle("Call " + number, [weak, number] {
            const auto self = weak.lock();
            // The number is held by value, so the call is still requested when this view is gone,
            // then with a null context.
            F2PhoneNumberHandler::callPhoneNumber(number, true, self ? self->userContext_.lock() : nullptr);
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromView(shared);
}

void F2SdskTicketContentScrollView::runMenuObject(const Value& menu) {
    const auto context = userContext_.lock();
    const auto commands = context ? context->commandSystem() : nullptr;
    if (!commands) return;
    const auto command = commands->commandWithString(menuCommandText(textOf(menu, "cmd_text")));
    std::shared_ptr<F2Segue> segue;
    // A message command is not run as typed. It opens a new message with the subject "SDSK " and
    // the ticket number, and passes that number along.
    if (command && command->hasMnemonic("MSG")) segue = F2MessageSegue::composeSegueWithSubjectAndSdskNumber(sdskSubject(sdskNumber_), sdskNumber_);
    else if (command) segue = commands->segueForCommand(command);
    // Reached both when the text gives no command and when the command has no segue.
    if (!segue) {
        showNotSupported();
        return;
    }
    performSegue(segue);
}

void F2SdskTicketContentScrollView::textViewTapped(TextView& textView, Point point) {
    const auto layout = textView.makeTextLayout();
    const Point origin = textView.textOrigin();
    // The tap is relative to the text view and the layout starts at the text origin, hence the
    // subtraction.
    const std::size_t offset = layout.caretIndexAt({point.x - origin.x, point.y - origin.y});
    // The index is a place between characters, and the character before it counts as the tapped
    // one. At 0 there is none.
    if (offset == 0 || offset == platform::text::Range::notFound) return;
    const auto& attributed = textView.attributedText();
    if (!attributed) return;
    std::string link;
    // A link at location 5 with length 4 covers the characters 5 to 8 and so matches the offsets 6
    // to 9. The loop does not stop at a match: where link runs overlap, the last one wins.
    for (const TextRun& run : attributed->runs)
        if (!run.attributes.link.empty() && run.range.location <= offset - 1 && offset - 1 < run.range.location + run.range.length) link = run.attributes.link;
    if (link.empty()) return;
    const auto context = userContext_.lock();
    const auto commands = context ? context->commandSystem() : nullptr;
    const auto command = commands ? commands->commandWithString(link) : nullptr;
    const auto segue = command ? commands->segueForCommand(command) : nullptr;
    if (!segue) {
        showNotSupported();
        return;
    }
    performSegue(segue);
}

void F2SdskTicketContentScrollView::showNotSupported() {
    auto alert = F2AlertView::create("Not Supported", "This command is not supported at the moment.");
    alert->addButtonWithTitle("Close", nullptr);
    alert->show();
}

// Climbs the responder chain, in which a view controller follows its own view, and returns the
// nearest one. Null while this view has no superview or no controller stands above it.
std::shared_ptr<ViewController> F2SdskTicketContentScrollView::viewController() const {
    const auto parent = superview();
    for (auto responder = parent ? parent->nextResponder() : nullptr; responder; responder = responder->nextResponder())
        if (auto controller = std::dynamic_pointer_cast<ViewController>(responder)) return controller;
    return nullptr;
}

void F2SdskTicketContentScrollView::performSegue(const std::shared_ptr<F2Segue>& segue) {
    // Without a controller to start from, the segue is dropped silently.
    if (const auto controller = viewController()) F2ViewControllerSegue::performSegue(controller, segue, true);
}
