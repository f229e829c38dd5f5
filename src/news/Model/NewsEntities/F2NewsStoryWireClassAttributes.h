#pragma once

// What the story's wire allows.
struct F2NewsStoryWireClassAttributes {
    bool isContentTransferable = false;
    bool isClickableHeadline = false;
    bool isServeFromWeb = false;
    bool isDisplayBrowser = false;
};
