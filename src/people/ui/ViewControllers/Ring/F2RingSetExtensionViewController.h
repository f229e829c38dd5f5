#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "src/settings/screens/F2SettingsViewControllerBase.h"

class F2RingCustomTieExtensionTextField;

// Told the tie-extension the user typed: the three-digit tie followed by the four-digit extension.
class F2RingSetExtensionDelegate {
public:
    virtual ~F2RingSetExtensionDelegate() = default;
    virtual void didSetExtension(const std::string& tieExtension) = 0;
};

// "Tie-Extension": a tie (at most 3 characters) and an extension (at most 4) on the number pad;
// "Done" hands the seven digits to the delegate (which dismisses the screen once it is done with
// them), or says which part is too short. Main thread.
class F2RingSetExtensionViewController : public F2SettingsViewControllerBase, public platform::ui::TextFieldDelegate {
public:
    static constexpr std::size_t kTieLength = 3;
    static constexpr std::size_t kExtensionLength = 4;
    static std::shared_ptr<F2RingSetExtensionViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 std::weak_ptr<F2RingSetExtensionDelegate> delegate);
    F2RingSetExtensionViewController(const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2RingSetExtensionDelegate> delegate);
    ~F2RingSetExtensionViewController() override;

    void doneTapped();
    void cancelTapped();
    const std::shared_ptr<F2RingCustomTieExtensionTextField>& tieField() const { return m_tieField; }
    const std::shared_ptr<F2RingCustomTieExtensionTextField>& extensionField() const { return m_extensionField; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override { (void)tableView; return 1; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // TextFieldDelegate.
    void didBeginEditing(platform::ui::TextField& textField) override;
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;

private:
    std::weak_ptr<F2RingSetExtensionDelegate> m_delegate;
    std::shared_ptr<F2RingCustomTieExtensionTextField> m_tieField;
    std::shared_ptr<F2RingCustomTieExtensionTextField> m_extensionField;
};
