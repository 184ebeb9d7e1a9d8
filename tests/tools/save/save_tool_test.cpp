// torquetown-save end to end: the built program on a real save folder.
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

// Each test has its own temporary folder, reached in two ways: Run starts the built program on it,
// and Open opens it inside the test process. A store from Open has to be closed before the program
// is asked to write, since the program refuses to change a save that is in use.
class SaveTool : public ::testing::Test {
protected:
    // Puts the folder option ahead of the test's own arguments, and hands input to the program as
    // its standard input. Tests that need another folder call RunProgram themselves.
    Finished Run(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), {"--save-dir", dir.path().string()});
        return RunProgram(TT_SAVE_TOOL, args, input);
    }
    // A failed open is recorded but does not stop the test, and the caller then gets a null
    // pointer.
    std::unique_ptr<SaveStore> Open(const std::filesystem::path& where) {
        std::string error;
        auto s = SaveStore::Open(where, &error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    TempDir dir{"tool"};
};

TEST_F(SaveTool, SetGetListAndDeleteEveryType) {
    struct Case {
        std::vector<std::string> set;
        std::string shown;
    };
    // The shown form is what was typed, so 0.1 must not come back as the longer decimal of the
    // nearest float. The int is the lowest that 32 bits hold.
    const Case cases[] = {
        {{"Money", "int", "-2147483648"}, "-2147483648"},
        {{"Sensibility", "float", "0.1"}, "0.1"},
        {{"name", "text", "ünï cödé"}, "ünï cödé"},
        {{"ResDefault", "vector2", "1920", "1080"}, "1920 1080"},
        {{"car0Pos", "vector3", "1", "2", "3"}, "1 2 3"},
        {{"car0Rot", "rotation", "0", "0.7071068", "0", "0.7071068"}, "0 0.7071068 0 0.7071068"},
        {{"car1Mat", "colour", "0.8", "0.8", "0.8", "1"}, "0.8 0.8 0.8 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"set"};
        args.insert(args.end(), c.set.begin(), c.set.end());
        Finished set = Run(args);
        ASSERT_EQ(set.status, 0) << set.err;
        Finished get = Run({"get", c.set[0]});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, c.shown + "\n");
    }
    // The tool writes what the game reads.
    auto store = Open(dir.path());
    EXPECT_EQ(store->GetVector3("car0Pos", Vec3(0)), Vec3(1, 2, 3));
    // The vector is kept as text in the store; this pins that text exactly, so a change of
    // encoding that would lose existing saves fails here.
    EXPECT_EQ(store->GetString("car0Pos"), "AAAAgD8AAABAAABAQA==");
    EXPECT_EQ(store->GetFloat("Sensibility"), 0.1f);
    // Closed before the delete below, which would otherwise be refused with status 1.
    store.reset();

    Finished list = Run({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("car0Pos\tvector3\t1 2 3\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("car0Rot\trotation\t"), std::string::npos);
    EXPECT_NE(list.out.find("car1Mat\tcolour\t"), std::string::npos);
    EXPECT_NE(list.out.find("Money\tint\t-2147483648\n"), std::string::npos);

    EXPECT_EQ(Run({"delete", "Money"}).status, 0);
    EXPECT_EQ(Run({"get", "Money"}).status, 2);
}

TEST_F(SaveTool, BadRequestsExitWithTwoAndChangeNothing) {
    ASSERT_EQ(Run({"set", "Money", "int", "500"}).status, 0);
    // The numbers sit just outside what fits: 2147483648 is one above the highest int, and 1e-46
    // is so small that it would round to a float of zero. /dev/zero has no end, so the import has
    // to give up by itself. The empty --save-dir rows come after the valid one that Run adds, and
    // must still be refused. The last row is a call with no command at all.
    const std::vector<std::string> bad[] = {
        {"get", "missing"},
        {"delete", "missing"},
        {"set", "Money", "integer", "5"},
        {"set", "Money", "int", "12x"},
        {"set", "Money", "int", "2147483648"},
        {"set", "Money", "float", "fast"},
        {"set", "car0Pos", "vector3", "1", "2"},
        {"set", "Money", "int", "1", "2"},
        {"frobnicate"},
        {"get"},
        {"--colour", "list"},
        {"--save-dir=", "list"},
        {"--save-dir", "", "list"},
        {"set", "Money", "int", "+-5"},
        {"set", "Money", "float", "+-5"},
        {"set", "Money", "float", "1e-46"},
        {"import", "/dev/zero"},
        {"import", "/"},
        {},
    };
    for (const auto& args : bad) {
        Finished f = Run(args);
        EXPECT_EQ(f.status, 2) << ::testing::PrintToString(args);
        EXPECT_FALSE(f.err.empty()) << ::testing::PrintToString(args);
    }
    EXPECT_EQ(Run({"get", "Money"}).out, "500\n");
    // The whole list is compared, so a refused request that left a stray key would show up too.
    EXPECT_EQ(Run({"list"}).out, "Money\tint\t500\n");
}

TEST_F(SaveTool, ReadingAFolderWithoutASaveLeavesNothingBehind) {
    std::filesystem::path none = dir.path() / "none";
    // Status 1 here means the save could not be read, as distinct from 2 for a bad request.
    // Opening the folder in the usual way could create it, which the last check rules out.
    Finished f = RunProgram(TT_SAVE_TOOL, {"--save-dir", none.string(), "list"});
    EXPECT_EQ(f.status, 1);
    EXPECT_NE(f.err.find(none.string()), std::string::npos) << f.err;
    EXPECT_FALSE(std::filesystem::exists(none));
}

// A full disk (a file-size limit below what a log needs) still lets the player read and
// back up the save; a write says it could not be saved.
TEST_F(SaveTool, ReadingAndExportWorkWhenNothingCanBeWritten) {
    {
        auto store = Open(dir.path());
        for (int i = 0; i < 20; ++i) store->SetInt("key" + std::to_string(i), i);
        store->SetInt("Money", 500);
        std::filesystem::copy_file(dir.path() / "save.db", dir.path() / "copy");
    }  // closed: the log is folded in and removed, as after a game
    // A full disk answers a write with an error, not with the signal a size limit sends.
    auto limited = [&](std::vector<std::string> args) {
        // An ignored signal stays ignored across exec, so the tool inherits the trap and a write
        // past 4096 bytes fails with an error instead of killing it. The word "sh" fills $0, which
        // leaves "$@" to start at prlimit. Only the soft limit is lowered.
        args.insert(args.begin(), {"-c", "trap '' XFSZ; exec \"$@\"", "sh", "/usr/bin/prlimit", "--fsize=4096:unlimited",
                                   TT_SAVE_TOOL, "--save-dir", dir.path().string()});
        return RunProgram("/bin/sh", args);
    };
    if (!std::filesystem::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no prlimit";
    Finished get = limited({"get", "Money"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "500\n");
    Finished list = limited({"list"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("key19\tint\t19\n"), std::string::npos);
    // The dash sends the backup to standard output, so exporting needs no room on the disk.
    Finished exported = limited({"export", "-"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.out.find(R"({"key":"Money","type":"int","value":500})"), std::string::npos);
    Finished set = limited({"set", "Money", "int", "7"});
    EXPECT_EQ(set.status, 1) << "a write the disk did not take is not a success";
    EXPECT_NE(set.err.find("save.db"), std::string::npos) << set.err;
    // Read back without the limit: the failed write left the old value in place.
    EXPECT_EQ(Run({"get", "Money"}).out, "500\n");
}

TEST_F(SaveTool, ExportThenImportGivesBackEveryValueBitForBit) {
    {
        // Values that a careless trip through decimal text would damage: the smallest float above
        // zero, negative zero, an infinity, a NaN with extra bits set, a third, and a key and text
        // that are not valid UTF-8.
        auto store = Open(dir.path());
        store->SetInt("Money", INT_MIN);
        store->SetFloat("Sensibility", 0.1f);
        store->SetFloat("edge", FLT_TRUE_MIN);
        store->SetFloat("negzero", -0.0f);
        store->SetFloat("inf", -INFINITY);
        store->SetFloat("nan", std::bit_cast<float>(0xFFC00042u));
        store->SetFloat("max", FLT_MAX);
        store->SetString("empty", "");
        store->SetString("unicode", "car ünï 車\n\"quoted\"");
        store->SetString("\xff\xfe", "\x80 bytes that are not UTF-8");
        store->SetVector3("car0Pos", Vec3(-0.0f, 1e-42f, 3.4e38f));
        store->SetRotation("car0Rot", Quat(0.70710677f, 0, 0.70710677f, 0));
        store->SetColor("car1Mat", Color(1.0f / 3, 0.2f, 0.3f, 1));
        store->SetString("short", "AA==");
    }
    std::string file = (dir.path() / "backup.json").string();
    Finished exported = Run({"export", file});
    ASSERT_EQ(exported.status, 0) << exported.err;

    TempDir other("restore");
    {
        auto target = Open(other.path());
        target->SetInt("stale", 1);  // a restore leaves nothing of what was there
    }
    Finished imported = RunProgram(TT_SAVE_TOOL, {"--save-dir", other.path().string(), "import", file});
    ASSERT_EQ(imported.status, 0) << imported.err;

    auto a = Open(dir.path())->All();
    auto b = Open(other.path())->All();
    // Asserted because the loop indexes both lists by the first one's size. It also catches the
    // stale key, which would make the restored list one longer.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].key);
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].type, b[i].type);
        EXPECT_EQ(a[i].i, b[i].i);
        // Compared as bits, since == calls -0.0 and 0.0 equal and a NaN unequal to itself.
        EXPECT_EQ(Bits(a[i].f), Bits(b[i].f));
        EXPECT_EQ(a[i].text, b[i].text);
    }
    std::ifstream in(file);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The sign of zero has to be written out in the file, and 0.1 below stays short enough to
    // read.
    EXPECT_NE(json.find(R"({"key":"car0Pos","type":"vector3","value":[-0.0,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"key":"Sensibility","type":"float","value":0.1})"), std::string::npos) << json;
}

TEST_F(SaveTool, AMalformedImportNamesTheEntryAndChangesNothing) {
    ASSERT_EQ(Run({"set", "Money", "int", "500"}).status, 0);
    // Wraps entries in an otherwise valid document, so that only the entries can be at fault.
    // Several may be given, separated by commas.
    auto entry = [](const std::string& e) { return R"({"torquetown-save": 1, "values": [)" + e + "]}"; };
    struct Case {
        std::string json, named;
    };
    // Entries are counted from 1, and a repeated key is blamed on its second use. 4294967297 is
    // 2^32 + 1, which would pass as 1 if cut to 32 bits. 1e39 is too large for a float and 1e-50
    // would become zero, while 1e400 exceeds even a double and is refused as JSON. The 100000
    // brackets must end in a message, not an exhausted stack; the shallow [[1]] gets as far as the
    // format check.
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"values": []})", "torquetown-save"},
        {R"({"torquetown-save": 2, "values": []})", "format"},
        {entry(R"({"key":"Money","type":"int","value":1},{"key":"x","type":"vector4","value":[1]})"), "entry 2 (\"x\")"},
        {entry(R"({"key":"Money","type":"int","value":2147483648})"), "entry 1"},
        {entry(R"({"key":"Money","type":"int","value":1.5})"), "entry 1"},
        {entry(R"({"key":"f","type":"float","value":1e39})"), "entry 1"},
        {entry(R"({"key":"p","type":"vector3","value":[1,2]})"), "entry 1"},
        {entry(R"({"key":"a","type":"int","value":1},{"key":"a","type":"int","value":2})"), "entry 2"},
        {entry(R"({"type":"int","value":1})"), "entry 1"},
        {entry(R"({"key":"f","type":"float","value":1e-50})"), "entry 1"},
        {entry(R"({"key":"f","type":"float","value":1e400})"), "not valid JSON"},
        {entry(R"({"key":"Money","type":"int","value":4294967297})"), "entry 1"},
        {R"({"torquetown-save": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested"},
        {R"({"torquetown-save": [[1]], "values": []})", "format"},
    };
    for (const Case& c : cases) {
        Finished f = Run({"import", "-"}, c.json);
        EXPECT_EQ(f.status, 2) << c.json;
        EXPECT_NE(f.err.find(c.named), std::string::npos) << c.json << "\n" << f.err;
    }
    // The fourth case starts with a valid Money of 1, so finding 500 here shows that entries ahead
    // of a bad one are not applied either.
    EXPECT_EQ(Run({"list"}).out, "Money\tint\t500\n");
}

}  // namespace
}  // namespace tt::testing

namespace tt::testing {
namespace {

// While the game has the save open, the tool reads it but does not write:
// a change under the running game would be overwritten or charged twice.
TEST_F(SaveTool, WhileTheGameHasTheSaveReadsWorkAndWritesAreRefused) {
    // The test process plays the game: the save stays in use for as long as this store is open.
    auto game = Open(dir.path());
    ASSERT_TRUE(game);
    game->SetInt("Money", 77777);
    // The store was opened in this process, so the refusal must name this process and not the
    // tool's own.
    const std::string holder = "in use by process " + std::to_string(::getpid());
    for (std::vector<std::string> write : {std::vector<std::string>{"set", "Money", "int", "5"},
                                           {"delete", "Money"}, {"import", "-"}}) {
        // Only import reads the input. The document is valid and empty, so it is refused for the
        // save being in use; carried out, it would remove Money.
        Finished f = Run(write, R"({"torquetown-save": 1, "values": []})");
        EXPECT_EQ(f.status, 1) << write[0];
        EXPECT_NE(f.err.find(holder), std::string::npos) << write[0] << ": " << f.err;
    }
    Finished get = Run({"get", "Money"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "77777\n");
    EXPECT_EQ(Run({"list"}).out, "Money\tint\t77777\n");
    EXPECT_EQ(game->GetInt("Money"), 77777);
    // Closing the store frees the save, and the same write that was refused now succeeds.
    game.reset();
    EXPECT_EQ(Run({"set", "Money", "int", "5"}).status, 0);
    EXPECT_EQ(Run({"get", "Money"}).out, "5\n");
}

}  // namespace
}  // namespace tt::testing

namespace tt::testing {
namespace {

// Another save's log copied beside this one: the tool shows this save, says
// why, and leaves the files as they are for the game to sort out.
TEST_F(SaveTool, ALogThatIsNotTheSavesOwnIsNotReadThrough) {
    TempDir other("toolother");
    {
        // Closed at the end of the block, so this save has no log of its own when the other one is
        // copied in.
        auto store = Open(dir.path());
        ASSERT_TRUE(store);
        store->SetInt("Money", 77777);
    }
    // A child process is used because a store closed normally would fold its log in and remove it.
    // Leaving through _exit runs no destructors, so the log stays on disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = SaveStore::Open(other.path(), &error);
        if (!store) _exit(1);
        store->SetInt("Money", 123);
        _exit(0);  // killed: its log stays
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child cannot report through the test framework, so a failed open reaches the parent as
    // exit status 1.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::filesystem::copy_file(other.path() / "save.db-wal", dir.path() / "save.db-wal");
    auto size = std::filesystem::file_size(dir.path() / "save.db-wal");
    // Each read succeeds with this save's 77777 on standard output, and the notice about the log
    // goes to standard error, where it cannot spoil an export. Finding 123 would mean the other
    // save's log had been applied.
    for (std::vector<std::string> read : {std::vector<std::string>{"get", "Money"}, {"list"}, {"export", "-"}}) {
        Finished f = Run(read);
        EXPECT_EQ(f.status, 0) << read[0] << ": " << f.err;
        EXPECT_NE(f.out.find("77777"), std::string::npos) << read[0] << ": " << f.out;
        EXPECT_EQ(f.out.find("123"), std::string::npos) << read[0] << ": " << f.out;
        EXPECT_NE(f.err.find("does not belong"), std::string::npos) << read[0] << ": " << f.err;
    }
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "save.db-wal"), size) << "reading changes nothing";
}

}  // namespace
}  // namespace tt::testing
