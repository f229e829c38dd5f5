#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"

class F2ViewLibListModel;
class Row;
class TableDataModel;

// Told on the main thread when a list answer has been accepted.
class F2ViewLibListModelDelegate {
public:
    virtual ~F2ViewLibListModelDelegate() = default;
    virtual void responseReady(F2ViewLibListModel& model) { (void)model; }
};

// A list of server-defined views read from one view: the view's first table lists them, each row
// group a section (its name the title), each row an entry (its first cell the title, its first
// "view:" link the key that opens it). Answers nothing until a reply has been accepted; a request
// hides the last list until its answer. Replies are kept by the provider for 60 s.
//
// The data comes from the server: a row without cells reads as an empty title and a row group
// reaching past the table is clipped to it, so no accessor reads past the rows. Main thread.
class F2ViewLibListModel : public ViewLibDataProviderUICallback, public std::enable_shared_from_this<F2ViewLibListModel> {
public:
    static constexpr int kMaxCacheAge = 60;

    struct IndexPath {
        std::size_t section = 0;
        std::size_t row = 0;
        bool operator==(const IndexPath&) const = default;
    };

    // `deviceModel` goes with every request (the device's model name).
    static std::shared_ptr<F2ViewLibListModel> create(std::int32_t appId, const std::string& viewKey, const std::string& deviceModel);
    F2ViewLibListModel(std::int32_t appId, std::string viewKey, std::string deviceModel);
    ~F2ViewLibListModel() override;

    // The key of a "view:" link: the text after "view:" up to the first ";". Empty when the link
    // holds no "view:" or no ";", or when the ";" comes before the key could start.
    static std::string viewKeyFromLink(const std::string& link);

    void setDelegate(std::weak_ptr<F2ViewLibListModelDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<F2ViewLibListModelDelegate> delegate() const { return m_delegate.lock(); }

    // Nothing while a request runs; else asks for the view, from a reply younger than 60 s unless
    // forced.
    void requestList(bool force);
    bool responseIsReady() const { return m_responseIsReady.load(); }
    void setResponseIsReady(bool ready) { m_responseIsReady.store(ready); }

    std::size_t numberOfSections() const;
    std::size_t numberOfRowsInSection(std::size_t section) const;
    // Empty past the counts.
    std::string titleForSection(std::size_t section) const;
    std::string titleForSection(std::size_t section, std::size_t row) const;
    // Nothing past the counts; else the row's key, possibly empty.
    std::optional<std::string> viewKeyForSection(std::size_t section, std::size_t row) const;
    std::shared_ptr<Row> rowPtrForSection(std::size_t section, std::size_t row) const;
    // The first row with exactly this key, sections then rows in order.
    std::optional<IndexPath> indexPathForViewKey(const std::string& viewKey) const;
    bool isEmpty() const;

    const std::shared_ptr<ViewLibDataProvider>& dataProvider() const { return m_dataProvider; }
    void setDataProvider(std::shared_ptr<ViewLibDataProvider> provider);
    std::int32_t appId() const { return m_appId; }
    const std::string& viewKey() const { return m_viewKey; }

    void dataProviderLoadedViewData(ViewLibDataProvider& provider, const std::shared_ptr<ViewData>& viewData, double timestamp,
                                    bool transactionComplete) override;
    void dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type, const std::string& reason) override;

private:
    // The group's rows as they lie within the table: first row and count.
    std::pair<std::size_t, std::size_t> sectionRange(std::size_t section) const;
    std::shared_ptr<Row> rowAt(std::size_t section, std::size_t row) const;

    std::int32_t m_appId;
    std::string m_viewKey;
    std::string m_deviceModel;
    std::shared_ptr<ViewLibDataProvider> m_dataProvider;
    std::shared_ptr<ViewData> m_viewData;
    std::shared_ptr<TableDataModel> m_tableData;
    std::atomic<bool> m_responseIsReady{false};
    std::weak_ptr<F2ViewLibListModelDelegate> m_delegate;
};
