// The story page's functions, called by the native side one statement at a time. Each makes
// its placeholder (the element whose id is the tag id) into a link, a picture or a video tile;
// a tag id that names no element changes nothing. Taps navigate to the addresses below, which
// the native side acts on; nothing else in the page navigates.
(function () {
    "use strict";

    function element(tagId) {
        return document.getElementById(tagId);
    }

    function wrapInLink(node, href) {
        if (!node || !node.parentNode) return;
        var link = document.createElement("a");
        link.setAttribute("href", href);
        node.parentNode.replaceChild(link, node);
        link.appendChild(node);
    }

    function clear(node) {
        while (node.firstChild) node.removeChild(node.firstChild);
    }

    window.makeLink = function (tagId, command) {
        if (!command) return;
        wrapInLink(element(tagId), "kestrolan:/" + encodeURIComponent(command));
    };

    window.makeWebLink = function (tagId, address) {
        if (!/^https?:\/\//i.test(address)) return;
        wrapInLink(element(tagId), address);
    };

    window.makeInlineImageLink = function (tagId, imageId) {
        wrapInLink(element(tagId), "kestrolan-news-inline://image/" + encodeURIComponent(imageId));
    };

    window.makeInlineVideoLink = function (tagId, videoId) {
        wrapInLink(element(tagId), "kestrolan-news-inline://video/" + encodeURIComponent(videoId));
    };

    window.makeInlineDocumentLink = function (tagId, documentId) {
        wrapInLink(element(tagId), "kestrolan-news-inline://document/" + encodeURIComponent(documentId));
    };

    window.setImageData = function (tagId, base64, caption) {
        var holder = element(tagId);
        if (!holder) return;
        var picture = document.createElement("img");
        picture.id = tagId + "-picture";
        picture.className = "storyImage";
        picture.alt = caption;
        picture.src = "data:image/jpeg;base64," + base64;
        clear(holder);
        holder.appendChild(picture);
        if (caption) {
            var text = document.createElement("div");
            text.className = "storyCaption";
            text.textContent = caption;
            holder.appendChild(text);
        }
    };

    window.makeImageLink = function (tagId, imageId) {
        var picture = element(tagId + "-picture") || element(tagId);
        wrapInLink(picture, "kestrolan-news-media://image/" + encodeURIComponent(imageId));
    };

    window.setMultimediaVideoData = function (tagId, thumbnail, videoUrl, headline, playImage, scale) {
        var holder = element(tagId);
        if (!holder || videoUrl.indexOf("kestrolan-multimedia-video-") !== 0) return;
        clear(holder);
        var tile = document.createElement("a");
        tile.setAttribute("href", videoUrl);
        tile.className = "storyVideo";
        var still = document.createElement("img");
        still.id = tagId + "-thumbnail";
        still.src = thumbnail;
        still.alt = headline || "Video";
        tile.appendChild(still);
        var play = document.createElement("img");
        play.id = tagId + "-play";
        play.className = "storyVideoPlay";
        play.src = playImage;
        play.alt = "Play";
        play.style.width = "44px";
        play.setAttribute("data-scale", String(scale));
        tile.appendChild(play);
        holder.appendChild(tile);
        if (headline) {
            var text = document.createElement("div");
            text.className = "storyCaption";
            text.textContent = headline;
            holder.appendChild(text);
        }
    };

    // The user's font size factor; the pad's template is laid out wider but sized alike.
    window.setFontSize = function (factor, isPad) {
        if (!(factor > 0)) return;
        document.body.style.zoom = String(factor);
        document.body.setAttribute("data-pad", isPad ? "1" : "0");
    };
})();
