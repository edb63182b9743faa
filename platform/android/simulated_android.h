// A simulated Android behind the Java bridge, for tests and for trying the share flow on the
// desktop: it knows android.content.Intent (its ACTION_SEND and EXTRA_TEXT constants,
// setAction, putExtra, setType), the engine's player class with its "currentActivity" and the
// activity's startActivity. It records every operation in order and what each started
// activity was asked to do. Unknown classes, fields and methods throw as Java would.
// Relies on java_bridge.h only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/android/java_bridge.h"

namespace platform::android {

class SimulatedAndroid final : public Bridge {
public:
    static constexpr const char* kIntentClass = "android.content.Intent";
    static constexpr const char* kActivityClass = "android.app.Activity";
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";

    struct Operation {
        enum class Kind { FindClass, NewObject, GetStatic, CallStatic, Call };
        Kind kind;
        std::string className;  // the class for static operations and constructions, else the target's
        std::string member;     // field or method; empty for FindClass and NewObject
        ObjectRef target;       // for Call
        std::vector<JavaValue> args;
        // One line for comparing sequences: "class C", "new C()", "get C.F", "static C.m(..)",
        // "#1.m(..)".
        std::string Line() const;
    };

    // What startActivity received: the intent and its state at that moment.
    struct StartedActivity {
        ObjectRef intent;
        std::string action;
        std::map<std::string, std::string> extras;
        std::string type;
    };

    SimulatedAndroid();

    // False makes startActivity throw as when no installed app accepts the intent.
    bool activityAvailable = true;

    const std::vector<Operation>& Operations() const { return operations; }
    std::vector<std::string> OperationLines() const;
    const std::vector<StartedActivity>& StartedActivities() const { return started; }
    ObjectRef CurrentActivity() const { return activity; }
    // Objects constructed by class name so far.
    int ConstructedCount(const std::string& className) const;

    bool IsOnAndroid() const override { return true; }
    CallResult FindClass(const std::string& className) override;
    CallResult NewObject(const std::string& className, std::span<const JavaValue> args) override;
    CallResult GetStatic(const std::string& className, const std::string& field) override;
    CallResult CallStatic(const std::string& className, const std::string& method,
                          std::span<const JavaValue> args) override;
    CallResult Call(ObjectRef target, const std::string& method, std::span<const JavaValue> args) override;

private:
    struct Object {
        std::string className;
        std::string action;
        std::map<std::string, std::string> extras;
        std::string type;
    };

    ObjectRef Make(const std::string& className);
    void Record(Operation::Kind kind, std::string className, std::string member, ObjectRef target,
                std::span<const JavaValue> args);
    CallResult CallIntent(ObjectRef self, Object& intent, const std::string& method, std::span<const JavaValue> args);
    CallResult CallActivity(const std::string& method, std::span<const JavaValue> args);

    std::map<std::uint64_t, Object> objects;
    std::uint64_t nextId = 1;
    ObjectRef activity;
    std::vector<Operation> operations;
    std::vector<StartedActivity> started;
};

}  // namespace platform::android
