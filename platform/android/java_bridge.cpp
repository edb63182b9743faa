/*
 * Constructions, class lookups, static reads and method calls all pass through Dispatch, which
 * runs them on the process-wide current bridge, traces the outcome and turns a failure into an
 * empty value. Each installed bridge gets a new generation number, and handles remember the one
 * they were made under, so an old object number never serves as the target of a call on a newer
 * bridge. FromJava then converts the result to the type the caller asked for. The shared state has
 * no lock.
 */
#include "platform/android/java_bridge.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace platform::android {
namespace {

constexpr const char* kNotOnAndroid = "Not running on Android";

// Not owned: the platform sets it when constructed or installed and clears it when destroyed.
AndroidPlatform* current = nullptr;
// Incremented before use, so the first bridge gets 1 and 0 stays free to mean "no check" in
// Dispatch.
std::uint64_t lastGeneration = 0;

// Gives for example ("title", 5, null), or () without arguments.
std::string ArgList(std::span<const JavaValue> args) {
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += Describe(args[i]);
    }
    return text + ")";
}

// Runs one bridge operation: the trace line, the call, and the log line of a failure.
template <class Operation>
JavaValue Dispatch(std::uint64_t generation, const std::string& what, Operation operation) {
    // Without a platform there is no trace to write to, so only the log tells of the skipped call.
    if (current == nullptr) {
        engine::Log::Warning("Android bridge is not set up, skipped: " + what);
        return {};
    }
    // Object numbers mean something only to the bridge that issued them. Constructions and class
    // lookups pass 0, as they have no earlier handle to check.
    if (generation != 0 && generation != current->Generation()) {
        engine::Log::Warning("Android handle belongs to an earlier bridge, skipped: " + what);
        current->GetTrace().Record("android", what + " skipped (stale handle)");
        return {};
    }
    const CallResult result = operation(current->GetBridge());
    if (result.Failed()) {
        current->GetTrace().Record("android", what + " threw " + result.exception);
        engine::Log::Warning("Android " + what + " failed: " + result.exception);
        return {};
    }
    current->GetTrace().Record("android", what + " -> " + Describe(result.value));
    return result.value;
}

}  // namespace

// An object with id 0 reads "null", just like an empty value. Quotes inside a string are not
// escaped.
std::string Describe(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(ObjectRef r) const { return r.id == 0 ? "null" : "#" + std::to_string(r.id); }
    };
    return std::visit(Visitor{}, value);
}

// Throw only fills in the result's exception text; no C++ exception is raised, and Dispatch logs
// the failure.
CallResult DesktopBridge::FindClass(const std::string&) { return CallResult::Throw(kNotOnAndroid); }
CallResult DesktopBridge::NewObject(const std::string&, std::span<const JavaValue>) {
    return CallResult::Throw(kNotOnAndroid);
}
CallResult DesktopBridge::GetStatic(const std::string&, const std::string&) { return CallResult::Throw(kNotOnAndroid); }
CallResult DesktopBridge::CallStatic(const std::string&, const std::string&, std::span<const JavaValue>) {
    return CallResult::Throw(kNotOnAndroid);
}
CallResult DesktopBridge::Call(ObjectRef, const std::string&, std::span<const JavaValue>) {
    return CallResult::Throw(kNotOnAndroid);
}

// The platform built last becomes the current one, even if another still lives.
AndroidPlatform::AndroidPlatform(engine::Trace& trace, std::unique_ptr<Bridge> bridge)
    : trace(trace), bridge(bridge ? std::move(bridge) : std::make_unique<DesktopBridge>()), generation(++lastGeneration) {
    current = this;
}

AndroidPlatform::~AndroidPlatform() {
    // A newer platform may have taken over, and destroying this one must not disconnect it.
    if (current == this) current = nullptr;
}

// Replacing the bridge keeps the platform object, so references to it stay valid, but the new
// generation makes every handle from the previous bridge stale.
AndroidPlatform& AndroidPlatform::Install(engine::Engine& engine, std::unique_ptr<Bridge> bridge) {
    if (auto* existing = engine.GetSubsystem<AndroidPlatform>()) {
        existing->bridge = bridge ? std::move(bridge) : std::make_unique<DesktopBridge>();
        existing->generation = ++lastGeneration;
        current = existing;
        return *existing;
    }
    return engine.AddSubsystem<AndroidPlatform>(engine.trace, std::move(bridge));
}

AndroidPlatform* AndroidPlatform::Current() { return current; }

bool IsOnAndroid() { return current != nullptr && current->GetBridge().IsOnAndroid(); }

namespace detail {

// An empty handle crosses as id 0, which is Java's null.
JavaValue ToJava(const JavaObject& v) { return v.Ref(); }

// Kinds are not converted into each other: an int 1 read as bool gives false, and a bool read as
// int gives 0.
template <>
bool FromJava<bool>(const JavaValue& value) {
    const bool* b = std::get_if<bool>(&value);
    return b ? *b : false;
}
template <>
int FromJava<int>(const JavaValue& value) {
    const int* i = std::get_if<int>(&value);
    return i ? *i : 0;
}
template <>
std::string FromJava<std::string>(const JavaValue& value) {
    const std::string* s = std::get_if<std::string>(&value);
    return s ? *s : std::string();
}
template <>
JavaObject FromJava<JavaObject>(const JavaValue& value) {
    const ObjectRef* r = std::get_if<ObjectRef>(&value);
    return r ? JavaObject::Wrap(*r) : JavaObject();
}

}  // namespace detail

// --- JavaObject ------------------------------------------------------------------------------

bool JavaObject::IsNull() const {
    // A handle turns null without being touched once another bridge is installed.
    return ref.id == 0 || current == nullptr || generation != current->Generation();
}

// Stamps the handle with the current generation, so it must be called while the bridge that
// returned the reference is still current.
JavaObject JavaObject::Wrap(ObjectRef ref, std::string className) {
    JavaObject object;
    if (ref.id != 0 && current != nullptr) {
        object.ref = ref;
        object.generation = current->Generation();
        object.className = std::move(className);
    }
    return object;
}

void JavaObject::Construct(const std::string& name, const std::vector<JavaValue>& args) {
    const JavaValue made = Dispatch(0, "new " + name + ArgList(args),
                                    [&](Bridge& bridge) { return bridge.NewObject(name, args); });
    // After a failure the handle stays as it was, empty and without a class name.
    if (const ObjectRef* r = std::get_if<ObjectRef>(&made); r && r->id != 0) *this = Wrap(*r, name);
}

JavaValue JavaObject::Invoke(const std::string& method, const std::vector<JavaValue>& args) const {
    const std::string what = "call " + Describe(ref) + "." + method + ArgList(args);
    // Must be checked here: a default handle has generation 0, which Dispatch would let through to
    // the bridge.
    if (ref.id == 0) {
        engine::Log::Warning("Android call on a null object, skipped: " + what);
        return {};
    }
    return Dispatch(generation, what, [&](Bridge& bridge) { return bridge.Call(ref, method, args); });
}

// --- JavaClass -------------------------------------------------------------------------------

JavaClass::JavaClass(std::string name) : className(std::move(name)) {
    if (current != nullptr) generation = current->Generation();
    // If Dispatch skips the lookup, the lambda never runs and found stays false, so later static
    // calls are refused.
    Dispatch(0, "class " + className, [&](Bridge& bridge) {
        CallResult result = bridge.FindClass(className);
        found = !result.Failed();
        return result;
    });
}

bool JavaClass::IsNull() const { return !found || current == nullptr || generation != current->Generation(); }

JavaValue JavaClass::ReadStatic(const std::string& field) const {
    const std::string what = "get " + className + "." + field;
    // Built before the check so that the warning can name the skipped read.
    if (!found) {
        engine::Log::Warning("Android class was not found, skipped: " + what);
        return {};
    }
    return Dispatch(generation, what, [&](Bridge& bridge) { return bridge.GetStatic(className, field); });
}

JavaValue JavaClass::InvokeStatic(const std::string& method, const std::vector<JavaValue>& args) const {
    const std::string what = "call " + className + "." + method + ArgList(args);
    // Also stops a default-constructed handle, whose generation 0 would pass the check in
    // Dispatch.
    if (!found) {
        engine::Log::Warning("Android class was not found, skipped: " + what);
        return {};
    }
    return Dispatch(generation, what,
                    [&](Bridge& bridge) { return bridge.CallStatic(className, method, args); });
}

}  // namespace platform::android
