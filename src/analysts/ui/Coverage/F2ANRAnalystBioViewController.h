#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/analysts/F2ANRCoreDelegate.h"
#include "src/people/Model/F2Person.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ActionItem;
class F2ANRCore;
class KXAMessagePerson;
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// One analyst's card: photo, name, company and office phone, and the actions the directory
// record allows: "Call" always, "ZQ" with a user id, "MSG" with a user id or an e-mail, "Bio" with
// a user id, a people id or an e-mail. The record and the photo are looked up by the analyst's
// people id when the card is made. Every action counts its usage event. Main thread only.
class F2ANRAnalystBioViewController : public F2ViewController, public F2ANRCoreDelegate {
public:
    static constexpr const char* kCallMetric = "ANR_Call_Analyst";
    static constexpr const char* kZQMetric = "ANR_ZQ_Analyst";
    static constexpr const char* kMsgMetric = "ANR_MSG_Analyst";
    static constexpr const char* kBioMetric = "ANR_BIO_Analyst";

    static std::shared_ptr<F2ANRAnalystBioViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                             const std::string& name, const std::string& company,
                                                                             std::int32_t analystId);
    using F2ViewController::F2ViewController;
    ~F2ANRAnalystBioViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    bool canZQ() const;
    bool canMsg() const;
    bool canBIO() const;
    // The analyst as a mail person: by user id, else by people id, else by a valid e-mail.
    std::shared_ptr<KXAMessagePerson> messagePerson() const;

    void callButtonPressed();
    void zqButtonPressed();
    void msgButtonPressed();
    void bioButtonPressed();
    void setupLabels();
    void updateItems();

    // F2ANRCoreDelegate.
    void anrCoreDidGetPersonData(F2ANRCore& core, const F2Person& person) override;
    void anrCoreDidGetImage(F2ANRCore& core, const std::shared_ptr<platform::ui::Image>& image, platform::Date requestDate) override;

    std::int32_t analystId() const { return m_analystId; }
    const std::optional<F2Person>& person() const { return m_person; }
    const std::shared_ptr<F2ANRCore>& core() const { return m_core; }
    const std::shared_ptr<platform::ui::Label>& name() const { return m_name; }
    const std::shared_ptr<platform::ui::Label>& company() const { return m_company; }
    const std::shared_ptr<platform::ui::Label>& phone() const { return m_phone; }
    const std::shared_ptr<F2ActionItem>& callItem() const { return m_callItem; }
    const std::shared_ptr<F2ActionItem>& zqItem() const { return m_zqItem; }
    const std::shared_ptr<F2ActionItem>& msgItem() const { return m_msgItem; }
    const std::shared_ptr<F2ActionItem>& bioItem() const { return m_bioItem; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }

private:
    void setupViewWithName(const std::string& name, const std::string& company);
    void makeButtonsView();
    void logEvent(const char* event) const;

    std::shared_ptr<F2ANRCore> m_core;
    std::int32_t m_analystId = 0;
    std::optional<F2Person> m_person;
    std::shared_ptr<platform::ui::Label> m_name;
    std::shared_ptr<platform::ui::Label> m_company;
    std::shared_ptr<platform::ui::Label> m_phone;
    std::shared_ptr<F2ActionItem> m_callItem;
    std::shared_ptr<F2ActionItem> m_zqItem;
    std::shared_ptr<F2ActionItem> m_msgItem;
    std::shared_ptr<F2ActionItem> m_bioItem;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::string m_pendingName, m_pendingCompany;
};
