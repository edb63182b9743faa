// A component that writes every hook it receives into a shared list, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace testsupport {

class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& events, std::string label) : events(events), label(std::move(label)) {}

    std::vector<std::string>& events;
    std::string label;
    bool recordFrames = true;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        if (recordFrames) Note("frame");
    }
    void OnDisabled() override { Note("disable"); }
    void OnGoingAway() override { Note("away"); }

private:
    void Note(const char* hook) { events.push_back(label + "." + hook); }
};

}  // namespace testsupport
