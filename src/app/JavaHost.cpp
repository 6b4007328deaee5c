/*
 * Calls static Java methods that take strings and return nothing, and converts strings between
 * Java and UTF-8. Loading the library stores the VM, registers a channel that forwards to
 * callStatic, and caches the host classes; unloading undoes this. Each call borrows an environment
 * for its thread, finds the class and method, builds the arguments and turns a Java exception into
 * a log line and a false result.
 */
#include "app/JavaHost.h"

#include "app/Utf16.h"
#include "engine/services/HostChannel.h"
#include "engine/services/Log.h"

#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Null means no VM. Atomic because calls may come from a thread other than the one that loads the
// library.
std::atomic<JavaVM*> gVm{nullptr};

// The host classes, looked up while the library loads: on a thread the program
// attached itself, the VM's class lookup may not see the host's classes.
constexpr const char* kHostClasses[] = {JavaHost::kWrapperClass, JavaHost::kAnalyticsClass};
// Global references, at the same index as the name in kHostClasses. A null entry makes callStatic
// look the class up itself.
jclass gClasses[std::size(kHostClasses)] = {};

// Returns true if an exception was pending. It has to be cleared before further work, since most
// JNI functions must not be called while one is pending.
bool clearException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    eng::log::error("host: Java exception in " + std::string(what));
    return true;
}

// The calling thread's environment; attaches the thread for the scope when needed.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        void* env = nullptr;
        const jint state = vm_->GetEnv(&env, kJniVersion);
        // A thread that is already attached is used as it is. Any other failure leaves env_ null,
        // which callers must check.
        if (state == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (state == JNI_EDETACHED) {
            JNIEnv* attached = nullptr;
            if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) == JNI_OK) {
                env_ = attached;
                attachedHere_ = true;
            }
        }
    }
    ~ThreadEnv() {
        // Only the scope that attached the thread detaches it. A nested ThreadEnv finds it
        // attached and leaves it so, keeping the outer scope's environment valid.
        if (attachedHere_) {
            vm_->DetachCurrentThread();
        }
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

// A local reference deleted at the end of the scope.
template <typename T> class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) {
            env_->DeleteLocalRef(ref_);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    T get() const { return ref_; }

private:
    JNIEnv* env_;
    T ref_;
};

// Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// above U+FFFF differently. U+1F600, for example, is passed as the two units D83D DE00. The result
// is null if the VM cannot make the string.
jstring newJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    std::vector<jchar> chars(utf16.begin(), utf16.end());
    return env->NewString(chars.data(), static_cast<jsize>(chars.size()));
}

jclass cachedClass(const char* classPath) {
    for (std::size_t i = 0; i < std::size(kHostClasses); ++i) {
        if (std::string_view(kHostClasses[i]) == classPath) {
            return gClasses[i];
        }
    }
    return nullptr;
}

// The VM as the services' native host.
class JavaHostChannel : public eng::HostChannel {
public:
    void analytics(const std::string& op, const std::vector<std::string>& args) override {
        call(JavaHost::kAnalyticsClass, op, args);
    }
    void host(const std::string& op, const std::vector<std::string>& args) override {
        call(JavaHost::kWrapperClass, op, args);
    }

private:
    static void call(const char* classPath, const std::string& op,
                     const std::vector<std::string>& args) {
        // The views point into args, which outlives the call.
        const std::vector<std::string_view> views(args.begin(), args.end());
        JavaHost::callStatic(classPath, op.c_str(), views);
    }
};

} // namespace

void JavaHost::attachVm(JavaVM* vm) {
    gVm = vm;
    if (!vm) {
        eng::setNativeHost(nullptr);
        return;
    }
    eng::setNativeHost(std::make_unique<JavaHostChannel>());
    ThreadEnv env(vm);
    if (!env.get()) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kHostClasses); ++i) {
        LocalRef<jclass> local(env.get(), env.get()->FindClass(kHostClasses[i]));
        // A failed FindClass leaves an exception pending, which must be cleared before the loop's
        // next lookup.
        if (!local.get()) {
            env.get()->ExceptionClear(); // looked up again at the first call
            continue;
        }
        // The local reference ends with this scope; only a global one stays valid across calls and
        // threads.
        gClasses[i] = static_cast<jclass>(env.get()->NewGlobalRef(local.get()));
    }
}

void JavaHost::detachVm() {
    // The exchange hands the VM to one caller, so a second detach finds null and returns.
    JavaVM* vm = gVm.exchange(nullptr);
    if (!vm) {
        return;
    }
    eng::setNativeHost(nullptr);
    ThreadEnv env(vm);
    for (jclass& cls : gClasses) {
        if (cls && env.get()) {
            env.get()->DeleteGlobalRef(cls);
        }
        // Reset even without an environment, so that cachedClass cannot return an old reference.
        cls = nullptr;
    }
}

bool JavaHost::inVm() {
    return gVm.load() != nullptr;
}

bool JavaHost::callStatic(const char* classPath, const char* method,
                          std::initializer_list<std::string_view> args) {
    return callStatic(classPath, method,
                      std::span<const std::string_view>(args.begin(), args.size()));
}

bool JavaHost::callStatic(const char* classPath, const char* method,
                          std::span<const std::string_view> args) {
    JavaVM* vm = gVm.load();
    if (!vm) {
        return false;
    }
    const std::string what = std::string(classPath) + "." + method;
    // Declared before the local references below, so it is destroyed after them and they are
    // deleted while the thread is still attached.
    ThreadEnv threadEnv(vm);
    JNIEnv* env = threadEnv.get();
    if (!env) {
        eng::log::error("host: cannot attach this thread to the Java VM for " + what);
        return false;
    }

    jclass cls = cachedClass(classPath);
    // Holds null when the class is cached, so the global reference is never passed to
    // DeleteLocalRef.
    LocalRef<jclass> found(env, cls ? nullptr : env->FindClass(classPath));
    if (!cls) {
        cls = found.get();
    }
    if (!cls) {
        clearException(env, what);
        eng::log::error("host: class not found: " + std::string(classPath));
        return false;
    }

    // One String parameter per argument and a void result: none gives "()V", two give
    // "(Ljava/lang/String;Ljava/lang/String;)V".
    std::string signature = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        signature += "Ljava/lang/String;";
    }
    signature += ")V";
    const jmethodID id = env->GetStaticMethodID(cls, method, signature.c_str());
    if (!id) {
        clearException(env, what);
        eng::log::error("host: method not found: " + what + signature);
        return false;
    }

    std::vector<jvalue> values;
    std::vector<jstring> strings;
    for (std::string_view arg : args) {
        jstring s = newJavaString(env, arg);
        if (!s) {
            clearException(env, what);
            for (jstring made : strings) {
                env->DeleteLocalRef(made);
            }
            eng::log::error("host: cannot make a Java string for " + what);
            return false;
        }
        strings.push_back(s);
        jvalue v;
        v.l = s;
        values.push_back(v);
    }
    env->CallStaticVoidMethodA(cls, id, values.data());
    const bool failed = clearException(env, what);
    // Deleted by hand because, on a thread that stays attached, local references could pile up
    // until control returns to Java.
    for (jstring s : strings) {
        env->DeleteLocalRef(s);
    }
    return !failed;
}

std::string JavaHost::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) {
        eng::log::error("host: null string from the host");
        return {};
    }
    const jsize length = env->GetStringLength(text);
    // GetStringRegion copies into this buffer, so there is nothing to release afterwards.
    std::vector<jchar> chars(static_cast<std::size_t>(length > 0 ? length : 0));
    if (length > 0) {
        env->GetStringRegion(text, 0, length, chars.data());
    }
    if (clearException(env, "reading a host string")) {
        return {};
    }
    return utf16ToUtf8(std::u16string(chars.begin(), chars.end()));
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JavaHost::attachVm(vm);
    // Tells the VM which JNI version the library needs, the same one ThreadEnv asks for.
    return kJniVersion;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    JavaHost::detachVm();
}
