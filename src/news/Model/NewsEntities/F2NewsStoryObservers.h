#pragma once

class F2NewsStory;
class F2NewsStoryMetadata;
class F2NewsStoryHeaderProtocol;

// Told when a story's state changes (today: its metadata's bookmark flag).
class F2NewsStoryObserver {
public:
    virtual ~F2NewsStoryObserver() = default;
    virtual void storyDidChange(F2NewsStory& story) = 0;
};

class F2NewsStoryMetadataObserver {
public:
    virtual ~F2NewsStoryMetadataObserver() = default;
    virtual void storyMetadataDidChange(F2NewsStoryMetadata& metadata) = 0;
};

// Told when a header's read or downloaded flag changes.
class F2NewsStoryHeaderObserver {
public:
    virtual ~F2NewsStoryHeaderObserver() = default;
    virtual void storyHeaderDidUpdate(F2NewsStoryHeaderProtocol& header) = 0;
};
