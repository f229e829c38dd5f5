/*
 * Saves a list screen's current search under a name the user can edit. On a tap the behaviour asks
 * the manager whether the search is stored already; if not, it presents the save screen with a
 * name made from the search's description. The screen settles the final name, checks it with its
 * delegate, the behaviour, and hands it back to be stored. The behaviour then closes the screen
 * and shows a short message. Without search parameters a tap does nothing.
 */
#include "src/news/ui/NewsSearch/F2NewsSaveSearch.h"

#include "platform/app/Device.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf16.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

bool saveSearchOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Blanks and tabs off both ends (line ends stay: a name is one line).
std::string trimmedName(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void showSaveSearchAlert(const std::string& message) { platform::ui::AlertView::create("", message, {}, "OK")->show(); }

}  // namespace

// --- Name entry.

std::shared_ptr<F2NewsSearchNameInputView> F2NewsSearchNameInputView::create(const platform::ui::Rect& frame,
                                                                             const std::string& defaultSearchName) {
    // Two steps, because build() calls shared_from_this(), which works only once a shared_ptr owns
    // the view; the constructor is too early for it.
    auto view = std::make_shared<F2NewsSearchNameInputView>(frame, defaultSearchName);
    view->build();
    return view;
}

F2NewsSearchNameInputView::F2NewsSearchNameInputView(const platform::ui::Rect& frame, std::string defaultSearchName)
    : platform::ui::View(frame), defaultSearchName_(std::move(defaultSearchName)) {}

// Shows the default name in the label and the field but leaves searchName_ empty until the first
// edit. A caller that reads searchName() before that has to fall back on the name it passed in, as
// doSave does.
void F2NewsSearchNameInputView::build() {
    const auto font = UIFontF2Theme::F2avenirHeavy(15);
    saveAsLabel_ = platform::ui::Label::create();
    saveAsLabel_->setBackgroundColor(platform::ui::Color::clear());
    if (font) saveAsLabel_->setFont(*font);
    saveAsLabel_->setTextColor(UIColorF2Theme::F2amber());
    saveAsLabel_->setText("Save As:");
    saveAsLabel_->sizeToFit();
    nameLabel_ = platform::ui::Label::create();
    nameLabel_->setBackgroundColor(platform::ui::Color::clear());
    if (font) nameLabel_->setFont(*font);
    nameLabel_->setTextColor(UIColorF2Theme::F2gray2());
    nameLabel_->setText(defaultSearchName_);
    textField_ = F2TextField::create();
    textField_->setDelegate(std::static_pointer_cast<F2NewsSearchNameInputView>(shared_from_this()));
    textField_->textField()->setText(defaultSearchName_);
    textField_->textField()->setPlaceholder("Enter a new name for this search");
    // The field belongs to this view and keeps the action, so a strong pointer in it would hold
    // the view alive for ever.
    std::weak_ptr<F2NewsSearchNameInputView> weak = std::static_pointer_cast<F2NewsSearchNameInputView>(shared_from_this());
    textField_->textField()->addAction(platform::ui::ControlEvents::EditingChanged, [weak](platform::ui::Control&, const platform::ui::Event*) {
        auto self = weak.lock();
        if (!self) return;
        self->updateSearchNameWithString(self->textField_->textField()->text());
        self->setNeedsLayout();
    });
    addSubview(saveAsLabel_);
    addSubview(nameLabel_);
    addSubview(textField_);
}

// The editing field is the one inside the themed field, which itself only passes on resigning.
bool F2NewsSearchNameInputView::becomeFirstResponder() {
    return textField_ && textField_->textField() && textField_->textField()->becomeFirstResponder();
}

bool F2NewsSearchNameInputView::resignFirstResponder() { return textField_ && textField_->resignFirstResponder(); }

void F2NewsSearchNameInputView::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (textField_) textField_->setEnabled(enabled);
}

// Text of blanks alone counts as non-empty here and shows as a blank label; it is doSave that
// trims it and goes back to the proposed name.
void F2NewsSearchNameInputView::updateSearchNameWithString(const std::string& text) {
    searchName_ = text.empty() ? defaultSearchName_ : text;
    if (nameLabel_) nameLabel_->setText(searchName_);
}

platform::ui::Size F2NewsSearchNameInputView::sizeThatFits(platform::ui::Size) const {
    return {bounds().size.width, kDefaultHeight};
}

void F2NewsSearchNameInputView::layoutSubviews() {
    if (!saveAsLabel_) return;
    const double width = bounds().size.width;
    auto saveAs = saveAsLabel_->frame();
    saveAs.origin = {saveSearchOnPad() ? 0.0 : 10.0, 0};
    saveAsLabel_->setFrame(saveAs);
    const double right = saveAs.origin.x + saveAs.size.width;
    // The left inset is repeated on the right. With a width of 320, an inset of 10 and a 60 wide
    // "Save As:", right is 70, so the name starts at 75 and is 320 - 70 - 10 - 5 = 235 wide,
    // ending at 310.
    nameLabel_->setFrame({right + 5, saveAs.origin.y, width - right - saveAs.origin.x - 5, saveAs.size.height});
    // The gap of 5 and the 44 high field leave 21 of kDefaultHeight's 70 for the label; a taller
    // font would push the field past the bottom of the view.
    textField_->setFrame({0, saveAs.origin.y + saveAs.size.height + 5, width, 44});
}

bool F2NewsSearchNameInputView::shouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    return false;
}

void F2NewsSearchNameInputView::textFieldDidClear(F2TextField&) {
    updateSearchNameWithString("");
    setNeedsLayout();
}

// --- Save screen.

F2NewsSaveSearchViewController::F2NewsSaveSearchViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                               F2NewsSaveSearchViewStyle style)
    : F2ViewController(userContext), style_(style) {}

// Builds the content from style_ and savedSearchName_, so the name must be set before the view
// loads; one set later would not reach the entry field or, in the other style, the title.
void F2NewsSaveSearchViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(saveSearchOnPad() ? platform::ui::Color::clear() : UIColorF2Theme::F2tableViewCellBackgroundColor());
    auto content = platform::ui::View::create();
    if (style_ == F2NewsSaveSearchViewStyleSave) {
        setTitle("Save Search As");
        nameInput_ = F2NewsSearchNameInputView::create({0, 0, 320, F2NewsSearchNameInputView::defaultHeight()}, savedSearchName_);
        // sizeThatFits answers 320 by 70, which puts the button at 70 + 5 = 75 and makes the
        // content 75 + 44 = 119 high.
        nameInput_->sizeToFit();
        content->addSubview(nameInput_);
        saveButton_ = F2ActionSheetButton::actionSheetButtonForType(F2ActionSheetButtonTypeNormal);
        saveButton_->setTitle(std::string("Save"));
        saveButton_->setTitle(std::string("Saved"), platform::ui::ControlState::Disabled);
        saveButton_->setFrame({0, nameInput_->frame().size.height + 5, 320, 44});
        std::weak_ptr<F2NewsSaveSearchViewController> weak = sharedAs<F2NewsSaveSearchViewController>();
        saveButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->doSave();
        });
        content->addSubview(saveButton_);
        content->setFrame({0, 0, 320, saveButton_->frame().origin.y + 44});
    } else {
        setTitle(savedSearchName_);
        auto label = platform::ui::Label::create();
        if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
        label->setTextColor(UIColorF2Theme::F2gray2());
        label->setBackgroundColor(platform::ui::Color::clear());
        label->setText(kSavedText);
        label->sizeToFit();
        content->addSubview(label);
        content->setFrame({0, 0, std::max(320.0, label->frame().size.width), label->frame().size.height});
    }
    view()->addSubview(content);
    setPreferredContentSize(content->frame().size);
}

void F2NewsSaveSearchViewController::doSave() {
    // This tests the name the screen was given, not the typed one: an emptied field is no error,
    // because the given name then stands in for it.
    if (savedSearchName_.empty()) {
        showSaveSearchAlert(kEmptyName);
        return;
    }
    std::string name = trimmedName(nameInput_ ? nameInput_->searchName() : std::string());
    // Reached when the field was not edited, as searchName() is still empty then, and when it
    // holds nothing but blanks.
    if (name.empty()) name = trimmedName(savedSearchName_);
    const auto delegate = delegate_.lock();
    if (delegate && delegate->newsSaveSearchControllerSavedSearchExistsWithName(*this, name)) {
        showSaveSearchAlert(kNameTaken);
        return;
    }
    // Switched off before the handover, so a second tap cannot store the search again while the
    // screen is closing.
    if (saveButton_) saveButton_->setEnabled(false);
    if (nameInput_) nameInput_->setEnabled(false);
    if (delegate) delegate->newsSaveSearchControllerDoSaveSearchWithName(*this, name);
}

// --- Behaviour.

std::shared_ptr<F2NewsSaveSearchBehaviour> F2NewsSaveSearchBehaviour::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                             std::shared_ptr<F2NewsSavedSearchManager> manager,
                                                                             const std::shared_ptr<F2ViewController>& baseViewController) {
    // The toolbar item needs the finished object, so it is added here and not in the constructor.
    // The behaviour keeps the item, whose action therefore holds the behaviour weakly.
    auto behaviour = std::make_shared<F2NewsSaveSearchBehaviour>(userContext, std::move(manager), baseViewController);
    std::weak_ptr<F2NewsSaveSearchBehaviour> weak = behaviour;
    behaviour->saveSearchButton_ = F2ActionItemF2Toolbar::addToNewsItemTarget(behaviour, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->didTapSaveSearch();
    });
    return behaviour;
}

F2NewsSaveSearchBehaviour::F2NewsSaveSearchBehaviour(const std::shared_ptr<F2UserContext>& userContext,
                                                     std::shared_ptr<F2NewsSavedSearchManager> manager,
                                                     const std::shared_ptr<F2ViewController>& baseViewController)
    : userContext_(userContext), manager_(std::move(manager)), baseViewController_(baseViewController) {}

std::string F2NewsSaveSearchBehaviour::proposedName(const F2NewsSearchParameters& parameters) {
    const std::string description = parameters.parametersDescription();
    if (description.empty()) return "NewsSearch";
    // Length is counted in UTF-16 units, so a character outside the basic plane takes two. A text
    // of 32 units is kept whole; at 33 it is cut to 29 and the three dots bring it back to 32.
    if (platform::text::utf16Length(description) <= kProposedNameLength) return description;
    return platform::text::substringTo(description, kProposedNameLength - 3) + "...";
}

void F2NewsSaveSearchBehaviour::didTapSaveSearch() {
    const auto base = baseViewController_.lock();
    if (!base || !searchParameters_) return;
    // The look-up goes by the parameters, not by a name, so a stored search is turned away
    // whatever it is called.
    if (manager_ && manager_->savedSearchForParameters(*searchParameters_)) {
        auto sheet = F2ActionSheet::create(kAlreadySaved);
        sheet->addButtonWithTitle("OK", [] {});
        sheet->presentAnimated(true);
        return;
    }
    auto screen = std::make_shared<F2NewsSaveSearchViewController>(userContext_.lock(), F2NewsSaveSearchViewStyleSave);
    screen->setDelegate(std::static_pointer_cast<F2NewsSaveSearchBehaviour>(shared_from_this()));
    // Set before the screen is shown, as viewDidLoad reads the name and doSave refuses an empty
    // one; proposedName never returns an empty string.
    screen->setSavedSearchName(proposedName(*searchParameters_));
    auto navigation = platform::ui::NavigationController::create(screen);
    std::weak_ptr<F2NewsSaveSearchBehaviour> weak = std::static_pointer_cast<F2NewsSaveSearchBehaviour>(shared_from_this());
    if (auto item = screen->navigationItem())
        item->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](platform::ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->didTapCancel();
        }));
    base->presentViewController(navigation, true);
}

// The base presented the save screen, so the base closes it: that closes the save screen alone,
// also when the base is itself presented (its app stack would close the base along with it) and
// on the pad (whose app stack closes only the screens it presented in its own containers).
void F2NewsSaveSearchBehaviour::didTapCancel() {
    // Save ends here as well as Cancel. With the base gone or nothing presented this does nothing.
    const auto base = baseViewController_.lock();
    if (base && base->presentedViewController()) base->dismissViewController(true);
}

// The search is stored first, then the screen is closed, and the message goes to the base screen,
// which is the one left showing. Without an app stack there is no message, but what was stored
// stays stored.
void F2NewsSaveSearchBehaviour::newsSaveSearchControllerDoSaveSearchWithName(F2NewsSaveSearchViewController&, const std::string& given) {
    if (searchParameters_) addSavedSearch(manager_, *searchParameters_, given);
    didTapCancel();
    // The base screen's app stack confirms the save for a moment.
    const auto base = baseViewController_.lock();
    if (const auto stack = base ? F2ViewControllerAppStack::appStack(base) : nullptr)
        stack->displayTransientMessage(kSavedMessage, platform::ui::Color::whiteColor(), nullptr, kSavedMessageDuration);
}

std::string F2NewsSaveSearchBehaviour::addSavedSearch(const std::shared_ptr<F2NewsSavedSearchManager>& manager,
                                                      const F2NewsSearchParameters& parameters, const std::string& typedName) {
    std::string name = typedName;
    // With three searches stored an empty name becomes "My Search 4"; without a manager the count
    // is 0, so the answer is "My Search 1" and nothing is stored.
    if (name.empty()) name = "My Search " + std::to_string((manager ? manager->savedSearches().size() : 0) + 1);
    // A copy goes in, so that later changes to the caller's parameters do not reach the stored
    // search.
    if (manager) manager->addSavedSearch(F2NewsSavedSearch::savedSearchWithParameters(parameters.copy(), name));
    return name;
}

bool F2NewsSaveSearchBehaviour::newsSaveSearchControllerSavedSearchExistsWithName(F2NewsSaveSearchViewController&, const std::string& name) {
    return manager_ && manager_->savedSearchExistsWithName(name);
}
