// Parsing automation scripts: what each step reads, and how bad lines are reported.
#include <gtest/gtest.h>

#include "engine/driver/script.h"

namespace {

using engine::ParseScript;
using engine::StepKind;

TEST(ScriptParseTest, ReadsStepsWithTheirLinesAndArguments) {
    const auto script = ParseScript(
        "# start-up\n"
        "\n"
        "wait 3\n"
        "  click Canvas/Menu/Button_bird   \n"
        "drag 10 20.5 30 40 6\n"
        "expect-text \"Canvas/Play Button\" Luaj  tani\n"
        "expect-setting \"High Score\" 12\n"
        "expect-trace-order scene: load Bootstrap | scene: load MainScene|app: interstitial\n"
        "key space\n"
        "pointer touch\n"
        "wait-seconds 0.5\n"
        "drag-path Canvas/Tile_3 \"Canvas/Board/Cell 7\" 12\n"
        "expect-active Canvas/PausePanel no\n"
        "expect-active Canvas/PauseButton yes");
    // GoogleTest evaluates the streamed message on failure alone, so front() is not called on the
    // empty list of a good script.
    ASSERT_TRUE(script.Ok()) << script.errors.front();
    ASSERT_EQ(script.steps.size(), 12u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[0].frames, 3);
    EXPECT_EQ(script.steps[1].kind, StepKind::Click);
    EXPECT_EQ(script.steps[1].target, "Canvas/Menu/Button_bird");
    // `source` is the line without its outer spaces. The driver's failure messages quote the step
    // in this form.
    EXPECT_EQ(script.steps[1].source, "click Canvas/Menu/Button_bird");
    // The first four numbers are the two points; the fifth goes to `frames` and is not repeated
    // here.
    EXPECT_EQ(script.steps[2].numbers, (std::vector<float>{10, 20.5f, 30, 40}));
    EXPECT_EQ(script.steps[2].frames, 6);
    EXPECT_EQ(script.steps[3].target, "Canvas/Play Button");
    // The text is the rest of the line as it stands, so the double space inside it survives.
    EXPECT_EQ(script.steps[3].text, "Luaj  tani");
    EXPECT_EQ(script.steps[4].target, "High Score");
    // The value stays text: the parser does not decide whether a setting is an integer, a float or
    // a string.
    EXPECT_EQ(script.steps[4].text, "12");
    // The bar separates fragments with or without spaces around it, and the spaces next to it are
    // dropped.
    EXPECT_EQ(script.steps[5].fragments,
              (std::vector<std::string>{"scene: load Bootstrap", "scene: load MainScene", "app: interstitial"}));
    EXPECT_EQ(script.steps[6].key, engine::Key::Space);
    EXPECT_TRUE(script.steps[7].touch);
    EXPECT_EQ(script.steps[8].line, 11);
    EXPECT_FLOAT_EQ(script.steps[8].numbers[0], 0.5f);
    EXPECT_EQ(script.steps[9].kind, StepKind::DragPath);
    EXPECT_EQ(script.steps[9].target, "Canvas/Tile_3");
    // drag-path has two paths: the start is in `target` and the end in `text`.
    EXPECT_EQ(script.steps[9].text, "Canvas/Board/Cell 7");
    EXPECT_EQ(script.steps[9].frames, 12);
    EXPECT_EQ(script.steps[10].kind, StepKind::ExpectActive);
    EXPECT_EQ(script.steps[10].target, "Canvas/PausePanel");
    EXPECT_FALSE(script.steps[10].active);
    EXPECT_TRUE(script.steps[11].active);
}

TEST(ScriptParseTest, ReportsEveryBadLineWithItsNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Each fragment is a part of the message that tells one mistake from another. Note the limits:
    // a hold or drag lasts at least 1 frame, and `wait` takes whole frames where `wait-seconds`
    // takes fractions.
    const Case cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"wait", "wait: expects a number of frames"},
        {"wait -1", "not a whole number of frames"},
        {"wait 2.5", "not a whole number of frames"},
        {"wait-seconds -2", "must not be negative"},
        {"tap 10", "expects 2 numbers"},
        {"tap 10 abc", "'abc' is not a number"},
        {"hold 1 2 0", "at least 1"},
        {"drag 1 2 3 4", "expects X1 Y1 X2 Y2 FRAMES"},
        {"back now", "takes no arguments"},
        {"key escape", "unknown key 'escape'"},
        {"click", "expects one argument"},
        {"click \"Canvas/Open", "a quote is not closed"},
        {"expect-text Canvas/Title", "expects a value after 'Canvas/Title'"},
        {"expect-trace", "expects a fragment"},
        {"expect-trace-order only one", "at least two fragments"},
        {"expect-trace-order a | | b", "must be non-empty"},
        {"pointer pen", "expects 'mouse' or 'touch'"},
        {"drag-path Canvas/A Canvas/B", "expects FROM TO FRAMES"},
        {"drag-path Canvas/A Canvas/B 0", "at least 1"},
        {"expect-active Canvas/A", "expects a path and 'yes' or 'no'"},
        {"expect-active Canvas/A true", "expects a path and 'yes' or 'no'"},
    };
    for (const Case& c : cases) {
        const auto script = ParseScript(std::string("wait 1\n# note\n") + c.line + "\nwait 2\n");
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        // rfind with position 0 can match at the very start alone, so this checks a prefix.
        EXPECT_EQ(script.errors[0].rfind("line 3: ", 0), 0u) << script.errors[0];
        EXPECT_NE(script.errors[0].find(c.fragment), std::string::npos) << script.errors[0];
    }
    // Parsing goes on after a bad line: `jump`, `wait x` and `fly` are all reported, and `wait 1`
    // between them is accepted.
    EXPECT_EQ(ParseScript("jump\nwait x\nwait 1\nfly").errors.size(), 3u);
}

TEST(ScriptParseTest, UnreadableFileIsOneError) {
    // A file that cannot be opened comes back as an error in the script, in the same list as parse
    // errors, and not as an exception.
    const auto script = engine::LoadScript("/nonexistent/dir/none.hubscript");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_NE(script.errors[0].find("cannot read script"), std::string::npos);
}

}  // namespace
