#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>
#include <string_view>

// The program's side of the Java host: the virtual machine that loaded the library,
// and calls of the host's static void methods that take strings.
class JavaHost {
public:
    static void attachVm(JavaVM* vm);
    static void detachVm();
    // Whether the program runs inside a Java VM.
    static bool inVm();

    // Calls classPath.method(String...)V on the calling thread, attaching it to the VM
    // when needed. A missing class or method, or a Java exception, is cleared and logged.
    static bool callStatic(const char* classPath, const char* method,
                           std::initializer_list<std::string_view> args = {});

    // The host string as UTF-8; null gives "" with a logged error.
    static std::string toUtf8(JNIEnv* env, jstring text);
};
