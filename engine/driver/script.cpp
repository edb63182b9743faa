/*
 * Turns the text of an automation script into checked steps, or into error texts that name the
 * line. LoadScript reads a file and passes its text to ParseScript, which cuts it into lines,
 * looks up the first word of each in kShapes and lets ParseArguments fill a ScriptStep from the
 * rest. ParseArguments returns an error text, empty on success, to which ParseScript adds the line
 * number and usage. A bad line does not stop the parse, so one pass collects the errors of the
 * whole script. Good lines are kept beside bad ones, so Ok() has to be checked before the steps
 * are run.
 */
#include "engine/driver/script.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The result is a view into the caller's text and lives no longer than that text. The casts
// matter: isspace is undefined for a negative char, which bytes outside ASCII are where char is
// signed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A free-text argument: the rest of the line, without surrounding quotes if it has them.
std::string RestText(std::string_view rest) {
    rest = Trim(rest);
    // The size check keeps a lone quote from counting as both ends. Only the outer pair goes;
    // backslashes inside stay as written, unlike in NextToken.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// Splits off the next argument (quoted or not); returns false at the end of the line.
bool NextToken(std::string_view& rest, std::string& token, std::string& error) {
    rest = Trim(rest);
    // False with `error` untouched means the line is used up; false with `error` set means a
    // broken quote, so a caller has to look at both.
    if (rest.empty()) return false;
    token.clear();
    if (rest.front() == '"') {
        size_t i = 1;
        for (; i < rest.size() && rest[i] != '"'; ++i) {
            // A backslash makes the next character literal, so "say \"hi\"" gives say "hi". As the
            // last character it has nothing to escape and is kept, and the check below then finds
            // the quote open.
            if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
            token.push_back(rest[i]);
        }
        if (i >= rest.size()) {
            error = "a quote is not closed";
            rest = {};
            return false;
        }
        rest.remove_prefix(i + 1);
        return true;
    }
    size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    token = std::string(rest.substr(0, end));
    rest.remove_prefix(end);
    return true;
}

// from_chars ignores the locale, skips no blanks and takes no leading '+'. Comparing `ptr` with
// the end refuses trailing text: "12px" fails although 12 was read.
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "3.5" stops at the point and fails, and a value that does not fit an int fails through `ec`.
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

struct Shape {
    const char* word;
    StepKind kind;
    const char* usage;
};

// The first column is matched against the script, while the usage text only goes into error
// messages. The real argument rules are in ParseArguments, so a change to a step's arguments
// touches both places.
constexpr Shape kShapes[] = {
    {"wait", StepKind::Wait, "wait FRAMES"},
    {"wait-seconds", StepKind::WaitSeconds, "wait-seconds SECONDS"},
    {"click", StepKind::Click, "click OBJECT/PATH"},
    {"tap", StepKind::Tap, "tap X Y"},
    {"hold", StepKind::Hold, "hold X Y FRAMES"},
    {"drag", StepKind::Drag, "drag X1 Y1 X2 Y2 FRAMES"},
    {"drag-path", StepKind::DragPath, "drag-path FROM/PATH TO/PATH FRAMES"},
    {"back", StepKind::Back, "back"},
    {"key", StepKind::PressKey, "key NAME"},
    {"load", StepKind::Load, "load SCENE"},
    {"expect-scene", StepKind::ExpectScene, "expect-scene NAME"},
    {"expect-text", StepKind::ExpectText, "expect-text OBJECT/PATH TEXT"},
    {"expect-active", StepKind::ExpectActive, "expect-active OBJECT/PATH yes|no"},
    {"expect-setting", StepKind::ExpectSetting, "expect-setting KEY VALUE"},
    {"expect-trace", StepKind::ExpectTrace, "expect-trace FRAGMENT"},
    {"expect-trace-order", StepKind::ExpectTraceOrder, "expect-trace-order FRAGMENT | FRAGMENT | ..."},
    {"screenshot", StepKind::Screenshot, "screenshot FILE.png"},
    {"dump-tree", StepKind::DumpTree, "dump-tree"},
    {"dump-settings", StepKind::DumpSettings, "dump-settings"},
    {"dump-trace", StepKind::DumpTrace, "dump-trace"},
    {"pointer", StepKind::Pointer, "pointer mouse|touch"},
};

// Fills `step` from the words after the step's name; returns an error text or "".
std::string ParseArguments(ScriptStep& step, std::string_view rest) {
    std::vector<std::string> args;
    std::string token, error;
    // Steps of every kind go through this split first, so an argument that opens a quote and never
    // closes it fails the step even where `rest` is read again below.
    std::string_view scan = rest;
    while (NextToken(scan, token, error)) args.push_back(token);
    if (!error.empty()) return error;

    // Checks the count against all of `args`, so a trailing frame count has to be taken off first.
    // When a word is bad, the numbers before it are already in the step; ParseScript drops a
    // failed step whole.
    auto numbers = [&](size_t count) -> std::string {
        if (args.size() != count) return "expects " + std::to_string(count) + " numbers";
        for (const std::string& a : args) {
            float value = 0.0f;
            if (!ParseFloat(a, value)) return "'" + a + "' is not a number";
            step.numbers.push_back(value);
        }
        return "";
    };
    // Writes straight into step.frames. A plain wait may be 0 frames long; hold, drag and
    // drag-path pass a minimum of 1.
    auto frameCount = [&](const std::string& word, int minimum) -> std::string {
        if (!ParseInt(word, step.frames) || step.frames < minimum)
            return "'" + word + "' is not a whole number of frames (at least " + std::to_string(minimum) + ")";
        return "";
    };

    switch (step.kind) {
        case StepKind::Wait:
            if (args.size() != 1) return "expects a number of frames";
            return frameCount(args[0], 0);
        case StepKind::WaitSeconds:
            if (std::string e = numbers(1); !e.empty()) return e;
            return step.numbers[0] < 0.0f ? "seconds must not be negative" : "";
        case StepKind::Tap:
            return numbers(2);
        case StepKind::Hold: {
            if (args.size() != 3) return "expects X Y FRAMES";
            // Copied before pop_back, which destroys the element that back() refers to. For "hold
            // 10 20 30" the frame count is 30 and numbers(2) then sees just 10 and 20.
            const std::string frames = args.back();
            args.pop_back();
            if (std::string e = numbers(2); !e.empty()) return e;
            return frameCount(frames, 1);
        }
        case StepKind::Drag: {
            if (args.size() != 5) return "expects X1 Y1 X2 Y2 FRAMES";
            const std::string frames = args.back();
            args.pop_back();
            if (std::string e = numbers(4); !e.empty()) return e;
            return frameCount(frames, 1);
        }
        case StepKind::DragPath:
            if (args.size() != 3) return "expects FROM TO FRAMES";
            step.target = args[0];
            step.text = args[1];
            return frameCount(args[2], 1);
        case StepKind::ExpectActive:
            if (args.size() != 2 || (args[1] != "yes" && args[1] != "no")) return "expects a path and 'yes' or 'no'";
            step.target = args[0];
            step.active = args[1] == "yes";
            return "";
        case StepKind::Back:
        case StepKind::DumpTree:
        case StepKind::DumpSettings:
        case StepKind::DumpTrace:
            return args.empty() ? "" : "takes no arguments";
        case StepKind::PressKey: {
            if (args.size() != 1) return "expects one key name";
            auto key = KeyFromName(args[0]);
            if (!key) return "unknown key '" + args[0] + "' (back, space, return, left, right, up, down)";
            step.key = *key;
            return "";
        }
        case StepKind::Pointer:
            if (args.size() != 1 || (args[0] != "mouse" && args[0] != "touch")) return "expects 'mouse' or 'touch'";
            step.touch = args[0] == "touch";
            return "";
        case StepKind::Click:
        case StepKind::Load:
        case StepKind::ExpectScene:
        case StepKind::Screenshot:
            if (args.size() != 1) return "expects one argument";
            step.target = args[0];
            return "";
        case StepKind::ExpectText:
        case StepKind::ExpectSetting: {
            // The first argument is a path or key, the rest of the line the expected value.
            std::string_view after = rest;
            // Reads from `rest` again instead of using `args`, because the split loses the
            // spacing: a value written as New   game keeps its three blanks.
            if (!NextToken(after, step.target, error)) return error.empty() ? "expects two arguments" : error;
            // Looks at the raw remainder, so a missing value is an error while a pair of empty
            // quotes passes and stands for an empty text.
            if (Trim(after).empty()) return "expects a value after '" + step.target + "'";
            step.text = RestText(after);
            return "";
        }
        case StepKind::ExpectTrace:
            step.text = RestText(rest);
            return step.text.empty() ? "expects a fragment of a trace line" : "";
        case StepKind::ExpectTraceOrder: {
            std::string_view all = rest;
            while (true) {
                const size_t bar = all.find('|');
                // With no further bar, substr(0, npos) takes all that is left as the last
                // fragment. "a | b" gives "a" and then "b"; "a |" ends on an empty piece and is
                // refused.
                std::string fragment = RestText(all.substr(0, bar));
                if (fragment.empty()) return "every fragment between '|' must be non-empty";
                step.fragments.push_back(std::move(fragment));
                if (bar == std::string_view::npos) break;
                all.remove_prefix(bar + 1);
            }
            return step.fragments.size() < 2 ? "expects at least two fragments separated by '|'" : "";
        }
    }
    // A new StepKind needs a case above; without one it ends here and its arguments go unchecked.
    return "";
}

}  // namespace

// The match is exact and in lower case. Key::Count has no entry, so a script cannot ask for it.
std::optional<Key> KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"back", Key::Back}, {"space", Key::Space}, {"return", Key::Return}, {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
    };
    for (const auto& [word, key] : kNames) {
        if (word == name) return key;
    }
    return std::nullopt;
}

Script ParseScript(std::string_view source) {
    Script script;
    int lineNumber = 0;
    // `pos` may equal the size: an empty source, or one that ends in a newline, gives one last
    // empty line, which is skipped. After the final line `pos` is size + 1 and the loop ends.
    for (size_t pos = 0; pos <= source.size();) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        // Trim also removes the '\r' of Windows line ends, which the binary read in LoadScript
        // leaves in.
        const std::string_view line = Trim(source.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        // A '#' counts only as the first character that is not blank; further along it belongs to
        // the arguments. Skipped lines have already been counted, so the numbers match the file.
        if (line.empty() || line.front() == '#') continue;

        const size_t space = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space);
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes) {
            if (word == s.word) shape = &s;
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!shape) {
            script.errors.push_back(where + "unknown step '" + std::string(word) + "'");
            continue;
        }
        ScriptStep step;
        step.line = lineNumber;
        step.source = std::string(line);
        step.kind = shape->kind;
        if (std::string error = ParseArguments(step, rest); !error.empty()) {
            script.errors.push_back(where + std::string(word) + ": " + error + " (usage: " + shape->usage + ")");
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

Script LoadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Script failed;
        failed.errors.push_back("cannot read script '" + file.string() + "'");
        return failed;
    }
    std::ostringstream text;
    // An empty file leaves `text` empty and gives a script with no steps and no errors.
    text << in.rdbuf();
    return ParseScript(text.str());
}

}  // namespace engine
