#pragma once

#include <jni.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The program's side of the Java host: the virtual machine that loaded the library,
// and calls of the host's static void methods that take strings. While a VM holds the
// library it is the services' native host (eng::nativeHost()): host operations go to
// the wrapper class, analytics to the analytics class.
class JavaHost {
public:
    static constexpr const char* kWrapperClass = "com/kavroworks/wrapper/CreativeWrapper";
    static constexpr const char* kAnalyticsClass = "com/kavroworks/library/FirebaseWrapper";

    static void attachVm(JavaVM* vm);
    static void detachVm();
    // Whether the program runs inside a Java VM.
    static bool inVm();

    // Calls classPath.method(String...)V on the calling thread, attaching it to the VM
    // when needed. A missing class or method, or a Java exception, is cleared and logged.
    static bool callStatic(const char* classPath, const char* method,
                           std::initializer_list<std::string_view> args = {});
    static bool callStatic(const char* classPath, const char* method,
                           std::span<const std::string_view> args);

    // The host string as UTF-8; null gives "" with a logged error.
    static std::string toUtf8(JNIEnv* env, jstring text);
};
