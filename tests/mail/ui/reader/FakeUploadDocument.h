/*
 * Stands in for the upload service and its documents, so that a test can move an upload along by
 * hand. The service hands out one document for each URL and keeps the links it was asked with; a
 * document stores each new value first and then tells its property observers. State and sizes are
 * atomics, while the name and the observer table share one mutex, so setters and readers may run
 * on different threads.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/upload/F2FileUploadService.h"

namespace reader_test {

// An upload whose values the test sets from any thread; observers hear each change on the
// thread that made it, as a real upload's do.
class FakeUploadDocument : public F2FileUploadDocument {
public:
    FakeUploadDocument(std::string name, int state, std::int64_t total, std::int64_t uploaded)
        : name_(std::move(name)), state_(state), total_(total), uploaded_(uploaded) {}
    int state() const override { return state_; }
    // Only counts the call; the state stays as it was until the test calls setState().
    void start() override { ++starts; }
    std::string url() const override { return "file:///uploads/" + displayableName(); }
    std::string mimeType() const override { return "application/pdf"; }
    std::string displayableName() const override {
        std::lock_guard lock(mutex_);
        return name_;
    }
    std::string hashFunction() const override { return "SHA-256"; }
    std::string hashValue() const override { return "ab12"; }
    std::optional<std::string> responseFileName() const override { return std::nullopt; }
    std::optional<std::string> responseNode() const override { return std::nullopt; }
    void removeLink(const F2FileUploadDocumentLink&) override {}
    // State observers are not kept, so a change of state is heard through the property observers,
    // as Property::State.
    std::uint64_t addStateObserver(StateObserver) override { return 0; }
    void removeStateObserver(std::uint64_t) override {}
    std::int64_t totalSize() const override { return total_; }
    std::int64_t uploadedSize() const override { return uploaded_; }
    std::uint64_t addPropertyObserver(PropertyObserver observer) override {
        std::lock_guard lock(mutex_);
        // Ids start at 1, so the 0 returned by addStateObserver() never matches an entry here.
        observers_[++next_] = std::move(observer);
        return next_;
    }
    void removePropertyObserver(std::uint64_t id) override {
        std::lock_guard lock(mutex_);
        observers_.erase(id);
    }
    std::size_t observerCount() const {
        std::lock_guard lock(mutex_);
        return observers_.size();
    }

    void setState(int state) {
        state_ = state;
        announce(Property::State);
    }
    void setSizes(std::int64_t total, std::int64_t uploaded) {
        // An observer hearing TotalSize still reads the old uploaded size: going from 0 of 0 to 40
        // of 100, it sees 0 of 100 first.
        total_ = total;
        announce(Property::TotalSize);
        uploaded_ = uploaded;
        announce(Property::UploadedSize);
    }
    std::atomic<int> starts{0};

private:
    void announce(Property property) {
        // The observers run from a copy with the mutex released. It is not recursive, so an
        // observer that reads displayableName() or removes itself would otherwise deadlock.
        std::map<std::uint64_t, PropertyObserver> copy;
        {
            std::lock_guard lock(mutex_);
            copy = observers_;
        }
        for (const auto& [id, observer] : copy) observer(property);
    }
    mutable std::mutex mutex_;  // guards name_, observers_, next_
    std::string name_;
    std::atomic<int> state_;
    std::atomic<std::int64_t> total_;
    std::atomic<std::int64_t> uploaded_;
    std::map<std::uint64_t, PropertyObserver> observers_;
    std::uint64_t next_ = 0;
};

inline std::shared_ptr<FakeUploadDocument> upload(int state, std::int64_t total, std::int64_t uploaded, std::string name = "Report.pdf") {
    return std::make_shared<FakeUploadDocument>(std::move(name), state, total, uploaded);
}

// The user's uploads: the documents the test registered by URL (a new one for another URL), and
// the links they were asked with.
class FakeUploadService : public F2FileUploadService {
public:
    std::shared_ptr<F2FileUploadDocument> findOrCreateUploadDocumentFromURL(
        const std::string& url, std::shared_ptr<const F2FileUploadDocumentLink> link) override {
        links.push_back(std::move(link));
        auto& document = documents[url];
        if (!document) document = upload(F2FileUploadDocument::NotStarted, 0, 0, url.substr(url.rfind('/') + 1));
        return document;
    }
    std::map<std::string, std::shared_ptr<FakeUploadDocument>> documents;
    std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links;
};

}  // namespace reader_test
