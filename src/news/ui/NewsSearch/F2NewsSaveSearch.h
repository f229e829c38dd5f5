#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/View.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2ThemedInput/F2TextFieldDelegate.h"

class F2ActionItem;
class F2NewsSavedSearchManager;
class F2NewsSearchParameters;
class F2TextField;
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// "Save As:" with the name in effect and the field to type it: the typed name, or the default
// name once the field is emptied. Main thread.
class F2NewsSearchNameInputView : public platform::ui::View, public F2TextFieldDelegate {
public:
    static constexpr double kDefaultHeight = 70;
    static double defaultHeight() { return kDefaultHeight; }

    static std::shared_ptr<F2NewsSearchNameInputView> create(const platform::ui::Rect& frame, const std::string& defaultSearchName);
    F2NewsSearchNameInputView(const platform::ui::Rect& frame, std::string defaultSearchName);

    const std::string& searchName() const { return searchName_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // The text after an edit: a non-empty one is the name, an empty one gives the default back.
    void updateSearchNameWithString(const std::string& text);
    const std::shared_ptr<F2TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }

    // The keyboard is the field's: asking the entry for it, or to let it go, asks the field.
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    void textFieldDidClear(F2TextField& textField) override;

private:
    void build();

    std::string defaultSearchName_;
    std::string searchName_;
    bool enabled_ = true;
    std::shared_ptr<platform::ui::Label> saveAsLabel_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<F2TextField> textField_;
};

class F2NewsSaveSearchViewController;

class F2NewsSaveSearchViewControllerDelegate {
public:
    virtual ~F2NewsSaveSearchViewControllerDelegate() = default;
    virtual void newsSaveSearchControllerDoSaveSearchWithName(F2NewsSaveSearchViewController& controller, const std::string& name) = 0;
    virtual bool newsSaveSearchControllerSavedSearchExistsWithName(F2NewsSaveSearchViewController& controller,
                                                                   const std::string& name) = 0;
};

enum F2NewsSaveSearchViewStyle : std::uint32_t { F2NewsSaveSearchViewStyleSave = 0, F2NewsSaveSearchViewStyleSavedSearchExists = 1 };

// Asks for the name of a search to save (or says it is saved already). It checks the name; the
// delegate saves. Once handed on, Save reads "Saved" and stays off. Main thread.
class F2NewsSaveSearchViewController : public F2ViewController {
public:
    static constexpr const char* kEmptyName = "The saved news search name cannot be empty";
    static constexpr const char* kNameTaken = "A saved search already exists with this name";
    static constexpr const char* kSavedText = "This search has been saved to Saved Searches in News.";

    F2NewsSaveSearchViewController(const std::shared_ptr<F2UserContext>& userContext, F2NewsSaveSearchViewStyle style);

    F2NewsSaveSearchViewStyle viewStyle() const { return style_; }
    const std::string& savedSearchName() const { return savedSearchName_; }
    void setSavedSearchName(std::string name) { savedSearchName_ = std::move(name); }
    void setDelegate(const std::shared_ptr<F2NewsSaveSearchViewControllerDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<F2NewsSearchNameInputView>& searchNameInputView() const { return nameInput_; }
    const std::shared_ptr<platform::ui::Button>& saveButton() const { return saveButton_; }

    void viewDidLoad() override;
    void doSave();

private:
    F2NewsSaveSearchViewStyle style_;
    std::string savedSearchName_;
    std::weak_ptr<F2NewsSaveSearchViewControllerDelegate> delegate_;
    std::shared_ptr<F2NewsSearchNameInputView> nameInput_;
    std::shared_ptr<platform::ui::Button> saveButton_;
};

// A toolbar item that saves a list screen's current search among the saved searches. Main thread.
class F2NewsSaveSearchBehaviour : public platform::Object, public F2NewsSaveSearchViewControllerDelegate {
public:
    static constexpr const char* kAlreadySaved = "This search has already been saved to Saved Searches";
    static constexpr std::size_t kProposedNameLength = 32;
    static constexpr const char* kSavedMessage = "Saved to Saved Searches";
    static constexpr double kSavedMessageDuration = 5;

    static std::shared_ptr<F2NewsSaveSearchBehaviour> create(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<F2NewsSavedSearchManager> manager,
                                                             const std::shared_ptr<F2ViewController>& baseViewController);
    F2NewsSaveSearchBehaviour(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsSavedSearchManager> manager,
                              const std::shared_ptr<F2ViewController>& baseViewController);

    void setSearchParameters(std::shared_ptr<F2NewsSearchParameters> parameters) { searchParameters_ = std::move(parameters); }
    const std::shared_ptr<F2ActionItem>& saveSearchButton() const { return saveSearchButton_; }
    // The description of a search as its proposed name: at most 32 characters, "NewsSearch" when empty.
    static std::string proposedName(const F2NewsSearchParameters& parameters);
    // Saves a copy of the search under the typed name, or "My Search <n>" (n: the local saved
    // searches plus one) when none was typed; answers the name used.
    static std::string addSavedSearch(const std::shared_ptr<F2NewsSavedSearchManager>& manager, const F2NewsSearchParameters& parameters,
                                      const std::string& typedName);

    void didTapSaveSearch();
    void didTapCancel();
    void newsSaveSearchControllerDoSaveSearchWithName(F2NewsSaveSearchViewController& controller, const std::string& name) override;
    bool newsSaveSearchControllerSavedSearchExistsWithName(F2NewsSaveSearchViewController& controller, const std::string& name) override;

private:
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2NewsSavedSearchManager> manager_;
    std::weak_ptr<F2ViewController> baseViewController_;
    std::shared_ptr<F2NewsSearchParameters> searchParameters_;
    std::shared_ptr<F2ActionItem> saveSearchButton_;
};
