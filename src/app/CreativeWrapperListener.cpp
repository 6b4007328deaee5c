/*
 * Stops and restarts the director's animation and the sound as the host pauses and resumes the
 * app, and shows the path of a copied file.
 */
#include "app/CreativeWrapperListener.h"

#include "engine/core/Director.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "shared/KavroAudio.h"

void CreativeWrapperListener::onAppPaused() {
    eng::Director::instance().stopAnimation();
    KavroAudio::pauseAllEffects();
    if (KavroAudio::isBackgroundMusicPlaying()) {
        KavroAudio::pauseBackgroundMusic();
    }
}

void CreativeWrapperListener::onAppResumed() {
    eng::Director::instance().startAnimation();
    KavroAudio::resumeAllEffects();
    KavroAudio::resumeBackgroundMusic();
}

void CreativeWrapperListener::onCopyFileToSDSuccess(const std::string& path) {
    auto& box = eng::platform().messageBox;
    // Without a message box the path still reaches the error log.
    if (!box) {
        eng::log::error("copied file " + path + ": no message box");
        return;
    }
    box->show(kCopiedTitle, path);
}
