// The host's callbacks into the program.
#include "app/CreativeWrapperListener.h"
#include "app/JavaHost.h"

extern "C" {

// The VM finds this function by its exported name, built from the Java package, class and method,
// so renaming any of them on one side alone breaks the call.
JNIEXPORT void JNICALL Java_com_kavroworks_wrapper_CreativeWrapper_onAppPaused(JNIEnv* /*env*/,
                                                                               jclass /*cls*/) {
    CreativeWrapperListener::onAppPaused();
}

JNIEXPORT void JNICALL Java_com_kavroworks_wrapper_CreativeWrapper_onAppResumed(JNIEnv* /*env*/,
                                                                                jclass /*cls*/) {
    CreativeWrapperListener::onAppResumed();
}

JNIEXPORT void JNICALL Java_com_kavroworks_wrapper_CreativeWrapper_onCopyFileToSDSuccess(
    JNIEnv* env, jclass /*cls*/, jstring path) {
    // A null path still reaches the listener, as an empty string.
    CreativeWrapperListener::onCopyFileToSDSuccess(JavaHost::toUtf8(env, path));
}

} // extern "C"
