#pragma once

#include "engine/services/AssetArrivals.h"
#include "engine/services/AudioPlayer.h"
#include "engine/services/HostChannel.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/MessageBox.h"
#include "engine/services/PictureDecoder.h"
#include "engine/services/Renderer.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/WebView.h"

#include <memory>
#include <string>

namespace eng {

// The services a backend provides. `main` (or a test fixture) fills it in before the
// director runs; the core and the screens only use the interfaces.
struct Platform {
    std::unique_ptr<Renderer> renderer;
    // Null: the picture store knows pictures by their headers only and draws none.
    std::unique_ptr<PictureDecoder> pictureDecoder;
    std::unique_ptr<AudioPlayer> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<WebViewFactory> webViews;
    std::unique_ptr<MessageBox> messageBox;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<HostChannel> host; // analytics and host operations
    // Null: every file is at the asset root from the start.
    std::unique_ptr<AssetArrivals> arrivals;
    std::string assetRoot;             // folder that relative asset paths are resolved against
};

// The process-wide platform. Every member may be null until a backend installs it.
Platform& platform();

} // namespace eng
