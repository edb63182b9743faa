// Stand-in for the bridge to Android's Java classes and objects: classes are named as in Java
// ("android.content.Intent"), objects are constructed by class name, static fields are read
// and methods called with a few kinds of values. Which side answers is a Bridge: the desktop
// one (nothing reaches Android; every call fails with a logged warning) or a simulated Android
// that tests inspect. Every call goes to the trace of the engine the bridge was installed on
// (channel "android"). Failures (Java exceptions) are logged and give an empty value; nothing
// throws. Relies on the engine core (subsystems, trace, log). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine {
class Engine;
class Trace;
}  // namespace engine

namespace platform::android {

// The engine's Android player class; its static field "currentActivity" is the app's activity.
inline constexpr const char* kPlayerClass = "org.albhub.engine.player.HubPlayer";

// A Java object on the bridge's side, by number; 0 is Java's null.
struct ObjectRef {
    std::uint64_t id = 0;
    friend bool operator==(ObjectRef, ObjectRef) = default;
};

// What crosses the bridge: nothing (void or null), a boolean, an int, a string or an object.
using JavaValue = std::variant<std::monostate, bool, int, std::string, ObjectRef>;

// Readable form for the trace and log lines: null, true, 42, "text", #3.
std::string Describe(const JavaValue& value);

// The outcome of one call: a value, or the text of the exception Java threw.
struct CallResult {
    JavaValue value{};
    std::string exception{};  // "" when the call succeeded
    bool Failed() const { return !exception.empty(); }
    static CallResult Throw(std::string text) { return {std::monostate{}, std::move(text)}; }
};

// The Java side of the bridge.
class Bridge {
public:
    virtual ~Bridge() = default;
    virtual bool IsOnAndroid() const = 0;
    virtual CallResult FindClass(const std::string& className) = 0;
    virtual CallResult NewObject(const std::string& className, std::span<const JavaValue> args) = 0;
    virtual CallResult GetStatic(const std::string& className, const std::string& field) = 0;
    virtual CallResult CallStatic(const std::string& className, const std::string& method,
                                  std::span<const JavaValue> args) = 0;
    virtual CallResult Call(ObjectRef target, const std::string& method, std::span<const JavaValue> args) = 0;
};

// The bridge of a desktop run: not on Android, and every call fails with "Not running on Android".
class DesktopBridge final : public Bridge {
public:
    bool IsOnAndroid() const override { return false; }
    CallResult FindClass(const std::string&) override;
    CallResult NewObject(const std::string&, std::span<const JavaValue>) override;
    CallResult GetStatic(const std::string&, const std::string&) override;
    CallResult CallStatic(const std::string&, const std::string&, std::span<const JavaValue>) override;
    CallResult Call(ObjectRef, const std::string&, std::span<const JavaValue>) override;
};

// Puts a bridge into an engine; while it lives it is the process's current bridge (Java's VM
// is process-wide, and share code reaches it from static operations). Removing it, or the
// engine going away, makes the desktop bridge current again.
class AndroidPlatform final : public engine::Subsystem {
public:
    AndroidPlatform(engine::Trace& trace, std::unique_ptr<Bridge> bridge);
    ~AndroidPlatform() override;
    AndroidPlatform(const AndroidPlatform&) = delete;
    AndroidPlatform& operator=(const AndroidPlatform&) = delete;

    // Adds `bridge` (the desktop one when null) to `engine`, or replaces the bridge of the
    // platform already there.
    static AndroidPlatform& Install(engine::Engine& engine, std::unique_ptr<Bridge> bridge = nullptr);
    static AndroidPlatform* Current();

    Bridge& GetBridge() { return *bridge; }
    // Changes with every bridge installed, so handles made on an earlier bridge are told apart.
    std::uint64_t Generation() const { return generation; }
    engine::Trace& GetTrace() { return trace; }

private:
    engine::Trace& trace;
    std::unique_ptr<Bridge> bridge;
    std::uint64_t generation;
};

// Whether the app runs on Android: the current bridge says; false on the desktop.
bool IsOnAndroid();

class JavaObject;

namespace detail {
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v); }
inline JavaValue ToJava(const std::string& v) { return v; }
JavaValue ToJava(const JavaObject& v);
template <class... Args>
std::vector<JavaValue> Pack(const Args&... args) {
    return {ToJava(args)...};
}
// T from a call's value: the value when its kind is T, else T's empty value.
template <class T>
T FromJava(const JavaValue& value);
template <>
bool FromJava<bool>(const JavaValue& value);
template <>
int FromJava<int>(const JavaValue& value);
template <>
std::string FromJava<std::string>(const JavaValue& value);
template <>
JavaObject FromJava<JavaObject>(const JavaValue& value);
}  // namespace detail

// A handle to a Java object. An empty handle (default, a failed construction or call, or one
// made on an earlier bridge) turns every call into a logged no-op.
class JavaObject {
public:
    JavaObject() = default;
    // Constructs a new object of `className` (e.g. "android.content.Intent") with `args`.
    template <class... Args>
    explicit JavaObject(const std::string& className, const Args&... args) {
        Construct(className, detail::Pack(args...));
    }

    bool IsNull() const;
    ObjectRef Ref() const { return ref; }
    const std::string& ClassName() const { return className; }

    // Calls `method` on the object. Call<T>(...) converts the returned value to T
    // (bool, int, std::string or JavaObject; T's empty value when the call failed).
    template <class T = void, class... Args>
    T Call(const std::string& method, const Args&... args) const {
        const JavaValue result = Invoke(method, detail::Pack(args...));
        if constexpr (!std::is_void_v<T>) return detail::FromJava<T>(result);
    }

    // Wraps an object the bridge handed back.
    static JavaObject Wrap(ObjectRef ref, std::string className = {});

private:
    void Construct(const std::string& name, const std::vector<JavaValue>& args);
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) const;

    ObjectRef ref;
    std::uint64_t generation = 0;
    std::string className;
};

// A handle to a Java class: its static fields and static methods.
class JavaClass {
public:
    JavaClass() = default;
    explicit JavaClass(std::string className);

    bool IsNull() const;
    const std::string& ClassName() const { return className; }

    template <class T>
    T GetStatic(const std::string& field) const {
        return detail::FromJava<T>(ReadStatic(field));
    }
    template <class T = void, class... Args>
    T CallStatic(const std::string& method, const Args&... args) const {
        const JavaValue result = InvokeStatic(method, detail::Pack(args...));
        if constexpr (!std::is_void_v<T>) return detail::FromJava<T>(result);
    }

private:
    JavaValue ReadStatic(const std::string& field) const;
    JavaValue InvokeStatic(const std::string& method, const std::vector<JavaValue>& args) const;

    std::string className;
    std::uint64_t generation = 0;
    bool found = false;
};

}  // namespace platform::android
