// Automation scripts: one step per line, '#' starts a comment, blank lines are skipped.
// Arguments are separated by spaces; "double quotes" keep spaces inside one argument.
// Steps (screen points are pixels, origin bottom left, y up):
//   wait N | wait-seconds S | click PATH | tap X Y | hold X Y FRAMES | drag X1 Y1 X2 Y2 FRAMES
//   drag-path FROM TO FRAMES | back | key NAME | load SCENE | expect-scene NAME
//   expect-text PATH TEXT | expect-active PATH yes|no
//   expect-setting KEY VALUE | expect-trace FRAGMENT | expect-trace-order F1 | F2 | ...
//   screenshot FILE.png | dump-tree | dump-settings | dump-trace
//   pointer mouse|touch   (what tap, hold and drag press with; mouse until told otherwise)
// Parsing checks every line before anything runs. Relies only on the standard library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_state.h"

namespace engine {

enum class StepKind {
    Wait, WaitSeconds, Click, Tap, Hold, Drag, DragPath, Back, PressKey, Load,
    ExpectScene, ExpectText, ExpectActive, ExpectSetting, ExpectTrace, ExpectTraceOrder,
    Screenshot, DumpTree, DumpSettings, DumpTrace, Pointer,
};

struct ScriptStep {
    int line = 0;            // 1-based line in the script
    std::string source;      // the line as written, trimmed (for messages)
    StepKind kind = StepKind::Wait;
    std::string target;      // object path (drag-path: where it starts), scene, setting key or file
    std::string text;        // expected text / value / trace fragment; drag-path: the path it ends on
    std::vector<std::string> fragments;  // expect-trace-order
    std::vector<float> numbers;          // coordinates, seconds
    int frames = 0;          // wait, hold, drag
    Key key = Key::Back;     // key
    bool touch = false;      // pointer: true for the first finger, false for the mouse
    bool active = false;     // expect-active: yes
};

struct Script {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors;  // "line 3: ...", empty when the script is sound
    bool Ok() const { return errors.empty(); }
};

Script ParseScript(std::string_view source);
// Reads and parses a file; an unreadable file is one error.
Script LoadScript(const std::filesystem::path& file);

// "back", "space", "return", "left", "right", "up", "down".
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
