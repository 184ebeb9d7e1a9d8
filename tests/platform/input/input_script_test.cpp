// Scripted input: what a script file says, what it refuses, and what the
// input layer sees frame by frame while it plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace tt {
namespace {

using Kind = ScriptEvent::Kind;

// Twelve lines make eleven events, since the first holds only a comment. Several lines share the
// time 3s: equal times are accepted, only going back is refused.
TEST(InputScript, ReadsEveryEventForm) {
    std::string error;
    auto script = ParseInputScript(
        "# menu, then drive\n"
        "10 tap Play\n"
        "2.5s key down W   # gas\n"
        "+0.5s key up W\n"
        "+3 touch down 1 960 540\n"
        "200 touch move 1 1000.5 500\n"
        "201 touch up 1\n"
        "3s axis LeftX -0.5\n"
        "3s button press Start\n"
        "3s key press Escape\n"
        "3s scroll -2\n"
        "4s quit\n",
        "drive.txt", error);
    // Stops here on a parse error, since everything below reads through script.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 11u);
    const auto& e = script->events;
    EXPECT_EQ(e[0].kind, Kind::Tap);
    EXPECT_EQ(e[0].object, "Play");
    // inSeconds gives the unit of when: this event waits for frame 10, the next one for 2.5
    // seconds.
    EXPECT_FALSE(e[0].inSeconds);
    EXPECT_EQ(e[0].when, 10);
    EXPECT_EQ(e[1].kind, Kind::KeyDown);
    EXPECT_EQ(e[1].key, Key::W);
    EXPECT_TRUE(e[1].inSeconds);
    EXPECT_DOUBLE_EQ(e[1].when, 2.5);
    // The plus sign and the unit are independent: "+0.5s" is relative in seconds, "+3" further
    // down is relative in frames.
    EXPECT_TRUE(e[2].relative && e[2].inSeconds);
    EXPECT_EQ(e[2].line, 4);
    EXPECT_TRUE(e[3].relative && !e[3].inSeconds);
    EXPECT_EQ(e[3].finger, 1);
    // 1000.5 has an exact float value, so comparing for equality is sound here.
    EXPECT_EQ(e[4].point, Vec2(1000.5f, 500));
    EXPECT_EQ(e[5].kind, Kind::TouchUp);
    EXPECT_EQ(e[6].axis, GamepadAxis::LeftX);
    EXPECT_FLOAT_EQ(e[6].value, -0.5f);
    EXPECT_EQ(e[7].button, GamepadButton::Start);
    // A press stays a single event in the script; it is not split into a down and an up.
    EXPECT_EQ(e[8].kind, Kind::KeyPress);
    EXPECT_EQ(e[9].kind, Kind::Scroll);
    EXPECT_EQ(e[10].kind, Kind::Quit);
}

// Each case pairs a bad line with a piece of the message it must produce. In "nans" and "infs" the
// last letter is the unit for seconds, put behind a word that number parsers accept.
TEST(InputScript, RefusesMalformedLinesNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"soon key down W", "expected a time"},
        {"-5 key down W", "expected a time"},
        {"10", "needs an event"},
        {"10 key hold W", "down, up or press"},
        {"10 key down Wibble", "unknown key 'Wibble'"},
        {"10 key down", "key down|up|press NAME"},
        {"10 touch down 1 960", "FINGER X Y"},
        {"10 touch down 12 1 1", "finger must be"},
        {"10 touch down 1 a b", "two numbers"},
        {"10 tap", "tap OBJECT"},
        {"10 axis Sideways 0.5", "unknown gamepad axis"},
        {"10 axis LeftX 3", "-1 … 1"},
        {"10 button down Z", "unknown gamepad button"},
        {"10 jump", "unknown event 'jump'"},
        {"10 quit now", "expected 'quit'"},
        // Not-a-number and infinite times and places read as numbers but are none.
        {"nans quit", "expected a time"},
        {"infs quit", "expected a time"},
        {"+infs quit", "expected a time"},
        {"10 touch down 1 nan 500", "two numbers (not nan or inf)"},
        {"10 touch move 1 960 inf", "two numbers (not nan or inf)"},
        {"10 touch down 1 -inf 500", "two numbers (not nan or inf)"},
        {"10 axis LeftX nan", "-1 … 1"},
        {"10 scroll nan", "finite number of notches"},
        {"10 scroll inf", "finite number of notches"},
        // Frames, like seconds, go forward down the file; the message names the time and the verb.
        {"0 tap Play", "time goes back to 0 ('tap'), after 1 on an earlier line"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = ParseInputScript(std::string("1 key down A\n\n") + c.line + "\n", "s.txt", error);
        EXPECT_FALSE(script) << c.line;
        // True only when the message begins with the file name and line.
        EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
    std::string error;
    // Here the times are in seconds, and the message has to repeat them with their unit.
    EXPECT_FALSE(ParseInputScript("3s key down A\n2s key up A\n", "back.txt", error));
    EXPECT_NE(error.find("back.txt:2: time goes back to 2s ('key'), after 3s"), std::string::npos) << error;
    // Each kind keeps its own order, and relative times are counted from the event before.
    EXPECT_TRUE(ParseInputScript("100 key down A\n1s key up A\n120 key down B\n", "kinds.txt", error)) << error;
    // The relative line stands at frame 110 (100 + 10), so 90 goes back.
    EXPECT_FALSE(ParseInputScript("100 key down A\n+10 key up A\n90 key down B\n", "frames.txt", error));
    EXPECT_NE(error.find("frames.txt:3: time goes back to 90"), std::string::npos) << error;
    // A file that cannot be read has no line to blame, so the message is only asked to name the
    // path.
    EXPECT_FALSE(LoadInputScript("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos) << error;
}

// Only a regular file of a sensible size is read: a device never ends, a
// pipe may never be written, a folder reads as nothing at all.
TEST(InputScript, LoadRefusesWhatIsNotASmallRegularFile) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time apart; whatever an earlier run with the same
    // id left behind is cleared first.
    const fs::path dir = fs::temp_directory_path() / ("tt-input-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    const fs::path pipe = dir / "pipe.txt";
    // Nobody ever writes to this pipe, so a loader that simply opened it for reading would hang
    // the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string page(1024, '#');
    std::string big;
    // Each turn adds 1025 bytes (1024 and a line end) and there is one turn more than the limit
    // holds pages, so big ends up over the limit whatever its value. Each line is a comment, so
    // any cut piece of it still parses.
    for (std::size_t i = 0; i <= kMaxInputScriptBytes / page.size(); ++i) big += page + "\n";
    // long.txt is the largest size worth testing: the limit less 16 bytes, plus 9 for the line end
    // and the quit line, leaves it 7 bytes under.
    struct Case {
        fs::path path;
        const char* reason;  // empty: read
    } cases[] = {
        {write("good.txt", "1 key down W\n2s quit\n"), ""},
        {write("long.txt", big.substr(0, kMaxInputScriptBytes - 16) + "\n2s quit\n"), ""},
        {write("big.txt", big), "is larger than 4 MB"},
        {dir, "is a folder, not a file"},
        {pipe, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {"/dev/urandom", "is not a regular file"},
        {dir / "missing.txt", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        auto script = LoadInputScript(c.path, error);
        if (!*c.reason) {
            ASSERT_TRUE(script) << error;
            // In long.txt the quit line is the very last, so a reader that stopped early would
            // miss it.
            EXPECT_EQ(script->events.back().kind, Kind::Quit);
            continue;
        }
        EXPECT_FALSE(script);
        // Path and reason must open the message in this order; what follows them is left free.
        EXPECT_EQ(error.rfind(c.path.string() + ": " + c.reason, 0), 0u) << error;
    }
    fs::remove_all(dir);
}

class ScriptPlay : public ::testing::Test {
protected:
    // Input is reached through static functions, so keys and touches left by one test would be
    // seen by the next. Hence the reset on both sides.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    InputScript Parse(const std::string& text) {
        std::string error;
        auto s = ParseInputScript(text, "play.txt", error);
        EXPECT_TRUE(s) << error;
        // After a parse error the test is already marked as failed and goes on with an empty
        // script.
        return s ? *s : InputScript{};
    }
    Engine engine;
};

TEST_F(ScriptPlay, EventsReachTheInputInTheFrameTheyAreDue) {
    // The last argument finds the objects that taps name; this script has no taps, so none is
    // given. The second line falls on frame 4 (2 + 2).
    InputScriptPlayer player(engine, Parse("2 key down W\n+2 key up W\n0.1s button press Start\n"), nullptr);
    InputSystem input(engine);
    // Eight frames of 1/60 s reach about 0.133 s, enough for the press due at 0.1 s to begin and
    // be over.
    bool held[8]{}, startDown[8]{};
    for (int f = 0; f < 8; ++f) {
        engine.Frame(1.0f / 60);
        held[f] = Input::GetKey(Key::W);
        startDown[f] = Input::GetButtonDown(GamepadButton::Start);
    }
    // Frame counts start at 0 on the first frame; W is held from frame 2 to frame 3.
    EXPECT_FALSE(held[1]);
    EXPECT_TRUE(held[2] && held[3]);
    EXPECT_FALSE(held[4]);
    // 0.1 s at 60 frames a second: the seventh frame, pressed for one frame only.
    int presses = 0;
    // 0.1 s lies right on the border between two frames, where rounding decides. The sum holds
    // whichever frame gets the press, and a press lasting two frames would give 2.
    for (bool d : startDown) presses += d;
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, TapWaitsForItsObjectThenPressesAndReleasesIt) {
    bool shown = false;
    // The finder reads shown by reference, so setting it later makes the object appear from the
    // next frame on.
    InputScriptPlayer player(engine, Parse("0 tap Go\n0 key down A\n"), [&](const std::string& name) {
        return shown && name == "Go" ? std::optional<Vec2>(Vec2{100, 50}) : std::nullopt;
    });
    InputSystem input(engine);
    engine.Frame(0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(Key::A)) << "later events wait behind the tap";
    shown = true;
    engine.Frame(0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 50));
    // Was due in frame 0 and held back by the tap; it goes through in the same frame as the press
    // and does not wait for the release.
    EXPECT_TRUE(Input::GetKey(Key::A));
    engine.Frame(0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    // The script has no line for the release: the tap lifts its own finger one frame later, and
    // the lifted touch is still listed in that frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ScriptPlay, ATapRightAfterATapPressesItsObjectWhereItIsWhenThePressIsSeen) {
    // B moves away in frame 2 (its scene ended): the press, seen only once
    // the first tap's finger is up, must not land where B stood before.
    int frame = 0;
    // Frame by frame: A is pressed in 0 and lifted in 1, when the tap on B is due but must wait; B
    // is pressed in 2, and by then the finder puts it at (700, 400). A place looked up in frame 1
    // would be (300, 50).
    InputScriptPlayer player(engine, Parse("0 tap A\n1 tap B\n"), [&](const std::string& name) -> std::optional<Vec2> {
        if (name == "A") return Vec2{100, 50};
        return frame < 2 ? Vec2{300, 50} : Vec2{700, 400};
    });
    InputSystem input(engine);
    std::optional<Vec2> pressedAt[4];
    // Counts with the outer variable, because the finder above reads it during the frame.
    for (frame = 0; frame < 4; ++frame) {
        engine.Frame(1.0f / 60);
        // Only the first frame of a touch is noted, so the lifting in frame 1 leaves its entry
        // empty.
        if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began)
            pressedAt[frame] = Input::GetTouch(0).position;
    }
    EXPECT_EQ(pressedAt[0], Vec2(100, 50));
    EXPECT_FALSE(pressedAt[1]) << "the first finger is lifted in frame 1";
    // Checked before the value is read; the comparison for frame 0 needs no such check, since an
    // empty optional is simply unequal to a place.
    ASSERT_TRUE(pressedAt[2]);
    EXPECT_EQ(*pressedAt[2], Vec2(700, 400));
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, TapOnAnObjectNeverShownFailsWithFileAndLine) {
    InputScriptPlayer player(engine, Parse("\n0 tap Nowhere\n"), [](const std::string&) { return std::nullopt; });
    for (int f = 0; f < 12 && player.failure().empty(); ++f) engine.Frame(1.0f);
    EXPECT_NE(player.failure().find("play.txt:2: no interface object named 'Nowhere'"), std::string::npos)
        << player.failure();
}

}  // namespace
}  // namespace tt
