/*
 * Plays the Java side of the bridge in memory. Bridge calls are written to one operation log
 * before they are judged, so refused calls appear there as well, and are then answered with a
 * value or a thrown-exception result. Objects live in a table keyed by id; an instance call looks
 * its target up and goes on to the intent or the activity handling. Intent setters change the
 * stored object, and a successful startActivity copies that state into a second list.
 */
#include "platform/android/simulated_android.h"

namespace platform::android {
namespace {

// Serves both the log lines and the NoSuchMethodError text, so the two show arguments in the same
// form. No arguments give "()".
std::string Args(std::span<const JavaValue> args) {
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += Describe(args[i]);
    }
    return text + ")";
}

bool IsKnownClass(const std::string& name) {
    return name == SimulatedAndroid::kIntentClass || name == SimulatedAndroid::kActivityClass || name == kPlayerClass;
}

CallResult NoMethod(const std::string& className, const std::string& method, std::span<const JavaValue> args) {
    return CallResult::Throw("java.lang.NoSuchMethodError: " + className + "." + method + Args(args));
}

// Null means either an index past the end or a value of another type, so one test covers both. The
// pointer refers into the caller's arguments and must not outlive them.
const std::string* StringArg(std::span<const JavaValue> args, size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

}  // namespace

std::string SimulatedAndroid::Operation::Line() const {
    switch (kind) {
        case Kind::FindClass: return "class " + className;
        case Kind::NewObject: return "new " + className + Args(args);
        case Kind::GetStatic: return "get " + className + "." + member;
        case Kind::CallStatic: return "static " + className + "." + member + Args(args);
        // The target's handle is printed here, not its class name, although the log entry holds
        // both.
        case Kind::Call: return Describe(target) + "." + member + Args(args);
    }
    return {};
}

// The activity is made before anything else and so takes id 1; the first intent gets id 2. Going
// through Make instead of NewObject keeps it out of the log and the construction counts.
SimulatedAndroid::SimulatedAndroid() { activity = Make(kActivityClass); }

std::vector<std::string> SimulatedAndroid::OperationLines() const {
    std::vector<std::string> lines;
    for (const Operation& op : operations) lines.push_back(op.Line());
    return lines;
}

int SimulatedAndroid::ConstructedCount(const std::string& className) const {
    int count = 0;
    // The comparison adds 0 or 1. Since the log is the source, a construction request that was
    // refused counts too.
    for (const Operation& op : operations) count += op.kind == Operation::Kind::NewObject && op.className == className;
    return count;
}

ObjectRef SimulatedAndroid::Make(const std::string& className) {
    // Ids only grow and table entries are not erased, so an old reference cannot come to mean a
    // newer object.
    const ObjectRef ref{nextId++};
    objects[ref.id] = Object{className, {}, {}, {}};
    return ref;
}

void SimulatedAndroid::Record(Operation::Kind kind, std::string className, std::string member, ObjectRef target,
                              std::span<const JavaValue> args) {
    // The span only borrows the caller's storage, so the arguments are copied into the entry,
    // which outlives the call.
    operations.push_back({kind, std::move(className), std::move(member), target, {args.begin(), args.end()}});
}

CallResult SimulatedAndroid::FindClass(const std::string& className) {
    Record(Operation::Kind::FindClass, className, {}, {}, {});
    if (!IsKnownClass(className)) return CallResult::Throw("java.lang.ClassNotFoundException: " + className);
    return {};
}

CallResult SimulatedAndroid::NewObject(const std::string& className, std::span<const JavaValue> args) {
    Record(Operation::Kind::NewObject, className, {}, {}, args);
    // Only intents can be constructed, and only without arguments. The activity and player classes
    // pass FindClass but are refused here.
    if (className != kIntentClass) return CallResult::Throw("java.lang.ClassNotFoundException: " + className);
    if (!args.empty()) return NoMethod(className, "<init>", args);
    return {Make(className)};
}

CallResult SimulatedAndroid::GetStatic(const std::string& className, const std::string& field) {
    Record(Operation::Kind::GetStatic, className, field, {}, {});
    if (className == kIntentClass && field == "ACTION_SEND") return {std::string(kActionSend)};
    if (className == kIntentClass && field == "EXTRA_TEXT") return {std::string(kExtraText)};
    // Hands out the same reference each time, which is what lets Call recognise the activity by
    // comparing references.
    if (className == kPlayerClass && field == "currentActivity") return {activity};
    return CallResult::Throw("java.lang.NoSuchFieldError: " + className + "." + field);
}

// There are no static methods to call: after logging, every static call ends in NoSuchMethodError.
CallResult SimulatedAndroid::CallStatic(const std::string& className, const std::string& method,
                                        std::span<const JavaValue> args) {
    Record(Operation::Kind::CallStatic, className, method, {}, args);
    return NoMethod(className, method, args);
}

CallResult SimulatedAndroid::Call(ObjectRef target, const std::string& method, std::span<const JavaValue> args) {
    // The lookup comes before the logging so that the entry can carry the target's class. An
    // unknown id is logged with an empty class name and then throws.
    auto found = objects.find(target.id);
    Record(Operation::Kind::Call, found == objects.end() ? "" : found->second.className, method, target, args);
    if (found == objects.end()) return CallResult::Throw("java.lang.NullPointerException");
    if (found->second.className == kIntentClass) return CallIntent(target, found->second, method, args);
    if (target == activity) return CallActivity(method, args);
    return NoMethod(found->second.className, method, args);
}

CallResult SimulatedAndroid::CallIntent(ObjectRef self, Object& intent, const std::string& method,
                                        std::span<const JavaValue> args) {
    // Intent's setters return the intent itself, as Java's builder-style setters do.
    if (method == "setAction" && args.size() == 1 && StringArg(args, 0)) {
        intent.action = *StringArg(args, 0);
        return {self};
    }
    if (method == "setType" && args.size() == 1 && StringArg(args, 0)) {
        intent.type = *StringArg(args, 0);
        return {self};
    }
    // A repeated key keeps the last value. A value that is not a string matches no setter and
    // falls through to NoSuchMethodError, as a missing Java overload would.
    if (method == "putExtra" && args.size() == 2 && StringArg(args, 0) && StringArg(args, 1)) {
        intent.extras[*StringArg(args, 0)] = *StringArg(args, 1);
        return {self};
    }
    return NoMethod(kIntentClass, method, args);
}

CallResult SimulatedAndroid::CallActivity(const std::string& method, std::span<const JavaValue> args) {
    const ObjectRef* intentRef = args.size() == 1 ? std::get_if<ObjectRef>(&args[0]) : nullptr;
    // A wrong argument count, an argument that is not an object and an unknown id all end up as
    // end(). The condition below tests for that before it reads the class name, so the iterator is
    // not dereferenced when it points at nothing.
    auto intent = intentRef ? objects.find(intentRef->id) : objects.end();
    if (method != "startActivity" || intent == objects.end() || intent->second.className != kIntentClass) {
        return NoMethod(kActivityClass, method, args);
    }
    if (!activityAvailable) {
        return CallResult::Throw("android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" +
                                 intent->second.action + " typ=" + intent->second.type + " }");
    }
    // Action, extras and type are copied, so later setter calls on the same intent leave this
    // record alone. A start that throws above is found only in the operation log.
    started.push_back({*intentRef, intent->second.action, intent->second.extras, intent->second.type});
    return {};
}

}  // namespace platform::android
