#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/contacts/ui/ContactDataProvider.h"

class F2NewsArticleInfoListObserver;
class F2NewsHeadlineList;
class F2NewsHeadlineListBlockObserver;
class F2NewsProvider;
class F2NewsSearchHeadlineListParameters;
class F2UserContext;

// The card's news about a person (by people id): one News row per story of the person's headline
// list, each opening its story; the rows follow the stories' read and downloaded states. The news
// feature's provider comes through the contacts hooks (`newsProvider`); without it, or for people
// id 0, nothing is asked and nothing shown. Main thread.
class HeadlineDataProvider : public ContactDataProvider {
public:
    static std::shared_ptr<HeadlineDataProvider> initWithPeopleId(std::uint32_t peopleId,
                                                                  const std::shared_ptr<F2UserContext>& userContext);
    HeadlineDataProvider(std::uint32_t peopleId, const std::shared_ptr<F2UserContext>& userContext);
    ~HeadlineDataProvider() override;

    std::uint32_t peopleid() const override { return m_peopleId; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return m_parameters; }
    const std::shared_ptr<F2NewsHeadlineList>& headlineList() const { return m_headlineList; }

    void determineWhichRowsToShow() override;
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    bool updateCell(platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath) override;
    void requestDetails() override;
    void peopleidChanged(std::uint32_t peopleid) override;
    void updateHeadlines(const std::shared_ptr<F2NewsHeadlineList>& list);
    void subscribeToArticleChangesInHeadlineList(const std::shared_ptr<F2NewsHeadlineList>& list);

private:
    void buildSearch();

    std::uint32_t m_peopleId = 0;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_parameters;
    std::shared_ptr<F2NewsProvider> m_newsProvider;
    std::shared_ptr<F2NewsHeadlineList> m_headlineList;
    std::shared_ptr<F2NewsArticleInfoListObserver> m_headlineListObserver;
    std::shared_ptr<F2NewsHeadlineListBlockObserver> m_relay;
};
