// Test-only native entries of the Java test host: run a headless script inside the VM,
// and call the program's host operations. Linked against the program's shared library.
#include "app/BookApp.h"
#include "app/JavaHost.h"
#include "app/Utf16.h"
#include "engine/backends/headless/Driver.h"
#include "engine/services/Log.h"
#include "shared/GlobalVar.h"
#include "shared/KavroAnalytics.h"

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Calls a static method of the test host, clearing (and reporting) a Java exception.
void callTestHost(JNIEnv* env, jclass host, const char* method, const char* signature,
                  jstring arg = nullptr) {
    const jmethodID id = env->GetStaticMethodID(host, method, signature);
    if (id == nullptr) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        eng::log::error(std::string("test host: no method ") + method);
        return;
    }
    if (arg != nullptr) {
        env->CallStaticVoidMethod(host, id, arg);
    } else {
        env->CallStaticVoidMethod(host, id);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        eng::log::error(std::string("test host: exception in ") + method);
    }
}

void useTheBridge() {
    GlobalVar::jniShowRate();
    GlobalVar::jniShowMore();
    GlobalVar::jniShowMail();
    KavroAnalytics::logScreen("SceneSetting");
    KavroAnalytics::logAction("Button", "Rate \u2713 \U0001F600");
    // Many calls within one native frame: a leaked local reference per call would
    // overflow the frame's capacity, which the VM's JNI checks report.
    for (int i = 0; i < 100; ++i) {
        KavroAnalytics::logAction("Repeat", std::to_string(i));
    }
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_kavroworks_test_TestHost_runScript(JNIEnv* env, jclass host,
                                                                   jobjectArray args) {
    std::vector<std::string> strings;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto* s = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        strings.push_back(JavaHost::toUtf8(env, s));
        env->DeleteLocalRef(s);
    }
    std::vector<const char*> argv;
    for (const std::string& s : strings) {
        argv.push_back(s.c_str());
    }
    const auto parsed = eng::headless::parseDriverArgs(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) {
        eng::log::error("test host: " + parsed.error);
        return 2;
    }

    // The script's host-* lines go to the Java host, which calls the native entry points.
    eng::headless::HostEntryPoints entries;
    entries.paused = [env, host] { callTestHost(env, host, "hostPause", "()V"); };
    entries.resumed = [env, host] { callTestHost(env, host, "hostResume", "()V"); };
    entries.fileCopied = [env, host](const std::string& line) {
        const std::u16string text = utf8ToUtf16(line);
        const std::vector<jchar> chars(text.begin(), text.end());
        jstring s = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
        callTestHost(env, host, "hostCopied", "(Ljava/lang/String;)V", s);
        env->DeleteLocalRef(s);
    };

    const int status =
        eng::headless::runDriver(*parsed.options, BookApp::create(), eng::platform(), entries);
    BookApp::destroy();
    return status;
}

JNIEXPORT void JNICALL Java_com_kavroworks_test_TestHost_callBridge(JNIEnv* /*env*/,
                                                                    jclass /*host*/,
                                                                    jboolean onNewThread) {
    if (onNewThread) {
        std::thread(useTheBridge).join();
    } else {
        useTheBridge();
    }
}

} // extern "C"
