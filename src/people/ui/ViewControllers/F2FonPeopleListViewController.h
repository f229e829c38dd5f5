#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/people/Model/F2FonContactInfo.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace platform::ui {
class Image;
}
class F2PeopleCore;
class F2PeoplePresenceService;
class F2TableView;
class KXAMessageManager;

// A list of phone-directory people (a card's contacts, colleagues or direct reports): name, badge,
// out-of-office text, photo and presence; a row opens that person's card. Photos come through its
// own phone-directory facade and are kept while the screen lives. Main thread.
class F2FonPeopleListViewController : public F2ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public F2TableViewDelegate,
                                      public F2PeopleCoreDelegate,
                                      public F2PeoplePresenceSubscriber {
public:
    // Each entry is a person with the note that goes with it (a contact's; empty for a colleague or
    // a direct report), shown under the name.
    static std::shared_ptr<F2FonPeopleListViewController> initWithPeople(std::vector<F2FonContactInfo> people, const std::string& title,
                                                                         const std::shared_ptr<KXAMessageManager>& messageManager,
                                                                         const std::shared_ptr<F2UserContext>& userContext);
    // People without notes.
    static std::shared_ptr<F2FonPeopleListViewController> initWithPeople(const std::vector<F2FonPerson>& people, const std::string& title,
                                                                         const std::shared_ptr<KXAMessageManager>& messageManager,
                                                                         const std::shared_ptr<F2UserContext>& userContext);
    // A list of the phone-directory records of these user ids, fetched when the view loads and shown
    // once every id has answered or failed: one person per id (a later record of an id, the live
    // one after the stored one, replaces its person in place), in the order the first records
    // came; presence is asked for again once the list is complete.
    static std::shared_ptr<F2FonPeopleListViewController> initWithUuids(std::vector<std::uint32_t> uuids, const std::string& title,
                                                                        const std::shared_ptr<KXAMessageManager>& messageManager,
                                                                        const std::shared_ptr<F2UserContext>& userContext);
    F2FonPeopleListViewController(std::vector<F2FonContactInfo> people, const std::shared_ptr<KXAMessageManager>& messageManager,
                                  const std::shared_ptr<F2UserContext>& userContext);
    ~F2FonPeopleListViewController() override;

    const std::vector<F2FonContactInfo>& peopleList() const { return m_people; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    void refreshUserPresence();

    void viewDidLoad() override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void didGetImage(F2PeopleCore& core, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                     platform::Date requestDate) override;
    void didGetPhotoId(F2PeopleCore& core, std::uint32_t photoId, std::uint32_t uuid, platform::Date requestDate) override;
    void didGetDataModelForUuid(F2PeopleCore& core, const F2FonInfo& info, std::uint32_t uuid, platform::Date requestDate) override;
    void peopleCoreDidNotGetDataModel(F2PeopleCore& core) override;
    const std::vector<std::uint32_t>& uuids() const { return m_uuids; }
    std::size_t expectedFonServiceResponses() const { return m_expectedFonServiceResponses; }
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

private:
    static std::shared_ptr<F2FonPeopleListViewController> make(std::vector<F2FonContactInfo> people, const std::string& title,
                                                                const std::shared_ptr<KXAMessageManager>& messageManager,
                                                                const std::shared_ptr<F2UserContext>& userContext);
    void gatheredListChanged();

    std::vector<F2FonContactInfo> m_people;
    // A list built from ids: the ids asked for, the records gathered (by id, in arrival order), and
    // how many answers are still counted on.
    std::vector<std::uint32_t> m_uuids;
    std::vector<std::pair<std::uint32_t, F2FonPerson>> m_fonPeopleResponseArray;
    std::size_t m_expectedFonServiceResponses = 0;
    bool m_complete = true;
    std::weak_ptr<KXAMessageManager> m_messageManager;
    std::shared_ptr<F2PeopleCore> m_peopleCore;
    std::shared_ptr<F2PeoplePresenceService> m_presenceService;
    std::shared_ptr<F2TableView> m_tableView;
    std::map<std::uint32_t, std::shared_ptr<platform::ui::Image>> m_imageForPhotoId;
    std::map<std::uint32_t, std::uint32_t> m_photoIdForUuid;
    PresenceMap m_presence;
};
