/*
 * Drives PreferenceStore through real SQLite files and checks what a later opening of the same
 * file finds. The fixture gives each of its tests a directory of its own, and many tests write
 * through one store and read through a second, so that a value held only in memory cannot pass for
 * a saved one. Steps that end the process or change its user run in a child through EXPECT_EXIT,
 * and the parent then examines the file the child left. Warnings are read from the recent log,
 * which a test clears just before the steps it measures. The last tests leave the fixture and
 * cover the default path and which store is current.
 */
#include "engine/prefs/PreferenceStore.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/prefs/FullDisk.hpp"
#include "engine/prefs/StoreLock.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace clawline::engine {
namespace {

namespace fs = std::filesystem;

// Reads through the stream buffer, so zero bytes and whitespace arrive unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file on return.
// Missing parent directories are not created and a failed write is not reported.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A database some other program left at our path, written with SQLite directly.
void WriteDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before returning, because the caller reads the file's bytes next.
    sqlite3_close(db);
}

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart. A child forked by EXPECT_EXIT inherits the finished path, so it works on the
        // parent's file although its own id differs.
        _directory = fs::temp_directory_path() / ("clawline-prefs-" + std::to_string(getpid()) + "-" + test);
        // Process ids come round again, so a killed run may have left a directory of this name.
        fs::remove_all(_directory);
        fs::create_directories(_directory);
    }
    void TearDown() override { fs::remove_all(_directory); }

    // Two levels below the test directory, so that every test also opens through missing directories.
    fs::path File() const { return _directory / "data" / "clawline" / "preferences.sqlite3"; }

    // The copies of unreadable files, named "<name>.corrupt-<YYYYMMDD-HHMMSS>".
    std::set<fs::path> AsideFiles() const {
        // The optional last group admits a counter, which tells apart copies made within one
        // second. The match must cover the whole name, so the store itself is not counted.
        const std::regex name(R"(preferences\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
        std::set<fs::path> found;
        // Throws if the store's folder does not exist, so call this only after a store was opened
        // there or the folder was made.
        for (const auto& entry : fs::directory_iterator(File().parent_path())) {
            if (std::regex_match(entry.path().filename().string(), name)) {
                found.insert(entry.path());
            }
        }
        return found;
    }

    fs::path _directory;
};

// The inner scope destroys the first store, so the second has to take everything from the file.
// 0.1f has no exact binary form, and comparing it with EXPECT_EQ shows that storing it loses no
// bits.
TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        PreferenceStore store(File());
        store.SetInt("currentLevel", 7);
        store.SetFloat("volume", 0.1f);
        store.SetString("PlayerData", R"({"inventory":{"Money":12}})");
        store.SetInt("dropped", 1);
        store.DeleteKey("dropped");
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("currentLevel"), 7);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetString("PlayerData"), R"({"inventory":{"Money":12}})");
    EXPECT_FALSE(store.HasKey("dropped"));
    // An intact store must not be taken for an unreadable one when it is reopened.
    EXPECT_TRUE(AsideFiles().empty());
}

// SIGKILL cannot be caught, so no destructor runs in the child: the value is in the file only if
// SetString itself put it there.
TEST_F(PreferenceStoreTest, AValueSetIsThereAfterTheProcessIsKilled) {
    EXPECT_EXIT(
        {
            PreferenceStore store(File());
            store.SetString("PlayerData", "saved");
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(PreferenceStore(File()).GetString("PlayerData"), "saved");
}

// Another connection holding the store's lock (a second game, a tool reading it) makes the game wait for it,
// not fail its save.
TEST_F(PreferenceStoreTest, AStoreLockedForAMomentByAnotherConnectionIsWaitedFor) {
    PreferenceStore store(File());
    store.SetString("PlayerData", "saved");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
    // statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is let go from a second thread, because this one is blocked inside SetString until
    // then.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Catching here also matters for the thread: an exception that left the test before join would
    // destroy a joinable std::thread, which terminates the process.
    EXPECT_NO_THROW(store.SetString("PlayerData", "again"));
    // Joined before the close, since the thread still uses this connection.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(PreferenceStore(File()).GetString("PlayerData"), "again");
}

TEST_F(PreferenceStoreTest, ABatchIsSavedWholeOrNotAtAll) {
    PreferenceStore store(File());
    {
        PreferenceBatch win(store);
        store.SetString("PlayerData", "won");
        {
            // A nested batch on the same store. Its Commit does not end the outer batch, which
            // still has its own Commit to make.
            PreferenceBatch inner(store);
            store.SetInt("currentLevel", 2);
            inner.Commit();
        }
        win.Commit();
    }
    EXPECT_EQ(PreferenceStore(File()).GetInt("currentLevel"), 2) << "seen by another connection";
    // The exception destroys the batch before its Commit, and that undoes its set: the open store
    // itself must read "won" again, not "half".
    try {
        PreferenceBatch failing(store);
        store.SetString("PlayerData", "half");
        throw std::runtime_error("the game failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.GetString("PlayerData"), "won");
    {
        PreferenceBatch outer(store);
        store.SetInt("currentLevel", 3);
        {
            // This inner batch ends without Commit, which spoils the whole: the outer Commit
            // throws, and level 3 is undone too although its own set succeeded. The level is
            // therefore 2 again below.
            PreferenceBatch inner(store);
            store.SetString("PlayerData", "lost with the inner batch");
        }
        EXPECT_THROW(outer.Commit(), std::runtime_error) << "the outer batch hears of the failed inner one";
    }
    EXPECT_EQ(store.GetInt("currentLevel"), 2);
    EXPECT_EQ(store.GetString("PlayerData"), "won");
    // Shows that the failed batch is no longer open. If it were, this set would wait for a Commit
    // that never comes and the second connection would still read 2.
    store.SetInt("currentLevel", 4);
    EXPECT_EQ(PreferenceStore(File()).GetInt("currentLevel"), 4) << "sets after a failed batch commit again";
}

// The two sets before the batch are each saved on their own; the one inside it must vanish with
// the killed process.
TEST_F(PreferenceStoreTest, AKilledBatchLeavesTheLastCommitWhole) {
    EXPECT_EXIT(
        {
            PreferenceStore store(File());
            store.SetInt("currentLevel", 1);
            store.SetString("PlayerData", "before");
            PreferenceBatch win(store);
            store.SetString("PlayerData", "after");
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // Nothing in the child could undo the open batch, so this opening must come up with the last
    // committed state by itself.
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("PlayerData"), "before");
    EXPECT_EQ(store.GetInt("currentLevel"), 1);
}

// The game's user may lack the right to write the store (read-only folder, file or disk). Root may write
// anything, so the check runs as nobody.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenKeepsTheRunsChangesInMemory) {
    {
        PreferenceStore store(File());
        store.SetInt("currentLevel", 5);
    }
    // These are modes 0444 and 0555. The folder keeps its execute bits, without which the file in
    // it could not be reached, and the bits for others matter because the child may run as another
    // user.
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto listable = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(File(), readOnly);
    // Without write permission on the folder SQLite cannot create its journal beside the file
    // either.
    fs::permissions(File().parent_path(), listable);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                // The user changes in the child only; the parent keeps its rights and can restore
                // the permissions below.
                std::fputs("cannot become nobody", stderr);
                // _Exit skips destructors and exit handlers inherited from the parent's test run.
                // Code 2 fails the test, as only 0 is accepted.
                std::_Exit(2);
            }
            Log::ClearRecent();
            PreferenceStore store(File());
            const int saved = store.GetInt("currentLevel");
            store.SetInt("currentLevel", 6);
            const auto lines = Log::Recent();
            const bool warned = lines.size() == 1 && lines[0].level == LogLevel::Warning &&
                                lines[0].text.find(File().string()) != std::string::npos &&
                                lines[0].text.find("lost when the game ends") != std::string::npos;
            std::fprintf(stderr, "in memory %d, saved %d, now %d, warned %d", store.InMemoryOnly(), saved,
                         store.GetInt("currentLevel"), warned);
            std::_Exit(store.InMemoryOnly() && saved == 5 && store.GetInt("currentLevel") == 6 && warned ? 0
                                                                                                         : 1);
        },
        testing::ExitedWithCode(0), "");
    // Write permission comes back before TearDown, because an ordinary user cannot remove entries
    // from a folder they may not write.
    fs::permissions(File().parent_path(), fs::perms::owner_all);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PreferenceStore(File()).GetInt("currentLevel"), 5) << "the file is left as it was";
}

// Two games on one store overwrite each other's wins; the second is refused, naming the store and the first.
// A killed game lets go (AValueSetIsThereAfterTheProcessIsKilled opens the store its killed child held).
TEST_F(PreferenceStoreTest, ASecondGameOnTheStoreIsRefusedNamingItAndTheGameThatHoldsIt) {
    // Stays open while the child runs, so the child meets a store that is really held.
    PreferenceStore first(File());
    // Taken before the fork: in the child getpid would name the child, not the holder.
    const std::string holder = "process " + std::to_string(getpid());
    EXPECT_EXIT(
        {
            try {
                PreferenceStore second(File());
            } catch (const StoreInUse& refused) {
                const std::string says = refused.what();
                // EXPECT_EXIT matches its pattern against the child's stderr, so the message is
                // printed there; the exit code carries the checks for the path and the holder.
                std::fputs(says.c_str(), stderr);
                std::_Exit(says.find(File().string()) != std::string::npos &&
                                   says.find(holder) != std::string::npos
                               ? 0
                               : 1);
            }
            std::_Exit(2);
        },
        testing::ExitedWithCode(0), "in use by another game");
    // A second store in the holding process opens and writes while the first is still alive.
    PreferenceStore again(File());
    EXPECT_NO_THROW(again.SetInt("currentLevel", 2)) << "one process shares its own lock";
}

int WarningsNaming(const std::string& what) {
    int count = 0;
    for (const auto& line : Log::Recent()) {
        // The condition of ?: is the whole && expression, so a line adds 1 only if it is a warning
        // and contains the text.
        count += line.level == LogLevel::Warning && line.text.find(what) != std::string::npos ? 1 : 0;
    }
    return count;
}

// A disk that fills up before the start or during play: the game keeps its progress in memory, reads it back
// as saved, says so once, and writes all of it with the first commit after space returns.
TEST_F(PreferenceStoreTest, AFullDiskKeepsTheProgressInMemoryUntilSpaceReturns) {
    for (const bool fullAtStart : {true, false}) {
        SCOPED_TRACE(fullAtStart ? "full at the start" : "full during play");
        // Removes the store of the previous round, so both rounds start without a file.
        fs::remove_all(_directory / "data");
        // Installed before the store opens, since a connection keeps the file layer it was opened
        // with, and declared outside the store's scope, so that it outlives the store.
        FullDisk disk;
        {
            // When full at the start, not even the new store's own table can be written. Otherwise
            // level 3 still reaches the file before the disk fills.
            disk.SetFull(fullAtStart);
            PreferenceStore store(File());
            store.SetInt("currentLevel", 3);
            disk.SetFull(true);
            // Cleared after the first set, which explains the counts expected below: in the first
            // round the warning has already been given, so 0 follow; in the second the batch is
            // the first to fail and gives 1.
            Log::ClearRecent();
            {
                PreferenceBatch win(store);
                store.SetString("PlayerData", "won 4");
                store.SetInt("currentLevel", 4);
                // A full disk is no reason for Commit to throw; the batch counts as done and is
                // held in memory.
                EXPECT_NO_THROW(win.Commit());
            }
            store.SetInt("passed", 4);
            store.DeleteKey("tutorialShown");
            EXPECT_TRUE(store.HoldsUnsavedChanges());
            EXPECT_EQ(store.GetInt("currentLevel"), 4) << "read back as saved";
            EXPECT_EQ(store.GetString("PlayerData"), "won 4");
            EXPECT_EQ(WarningsNaming("cannot be saved to " + File().string()), fullAtStart ? 0 : 1)
                << "said once (at the start, by the first set)";
            // A failed attempt must also keep what is held, because the reopened store below still
            // expects all of it.
            EXPECT_FALSE(store.SaveUnsaved()) << "still full";
            disk.SetFull(false);
            // No SaveUnsaved is called after space returns: this ordinary set has to carry the
            // held changes to the file along with its own.
            store.SetInt("sound", 1);
            EXPECT_FALSE(store.HoldsUnsavedChanges());
        }
        // Level 4 and "won 4" were set only while the disk was full, so finding them here proves
        // they were written from memory.
        PreferenceStore reopened(File());
        EXPECT_EQ(reopened.GetInt("currentLevel"), 4);
        EXPECT_EQ(reopened.GetString("PlayerData"), "won 4");
        EXPECT_EQ(reopened.GetInt("passed"), 4);
        EXPECT_EQ(reopened.GetInt("sound"), 1);
    }
}

TEST_F(PreferenceStoreTest, CopyValueKeepsTheKindAndTheBytes) {
    PreferenceStore store(File());
    store.SetInt("int", 7);
    store.SetFloat("float", 0.25f);
    // The length 3 is given because the literal holds a zero byte, at which a plain C string would
    // end. The bytes are 0xFF, 0 and 'x', and 0xFF never occurs in valid UTF-8, so treating the
    // value as text would show.
    store.SetString("bytes", std::string("\xff\0x", 3));
    // Copying "absent" must neither throw nor create its target key.
    for (const char* key : {"int", "float", "bytes", "absent"}) {
        store.CopyValue(key, std::string(key) + " copy");
    }
    EXPECT_EQ(store.GetInt("int copy"), 7);
    EXPECT_EQ(store.GetFloat("float copy"), 0.25f);
    EXPECT_EQ(store.GetString("bytes copy"), std::string("\xff\0x", 3));
    EXPECT_FALSE(store.HasKey("absent copy"));
}

// Each write replaces the key's previous kind, and every other kind then reads as its default.
TEST_F(PreferenceStoreTest, AKeyReadAsAnotherKindGivesTheDefault) {
    PreferenceStore store(PreferenceStore::MemoryPath);
    // The rows run in order on one store and one key, so each write meets the kind left by the row
    // before. The defaults are -1 in each kind, which no row writes, so a default cannot be
    // mistaken for a stored value.
    const struct {
        const char* kind;
        void (*write)(PreferenceStore&);
        int expectedInt;
        float expectedFloat;
        const char* expectedString;
    } cases[] = {
        {"int", [](PreferenceStore& s) { s.SetInt("k", 3); }, 3, -1.f, "-1"},
        {"float", [](PreferenceStore& s) { s.SetFloat("k", 3.f); }, -1, 3.f, "-1"},
        {"string", [](PreferenceStore& s) { s.SetString("k", "3"); }, -1, -1.f, "3"},
        {"int again", [](PreferenceStore& s) { s.SetInt("k", 4); }, 4, -1.f, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.write(store);
        // The key exists whatever kind is asked for. After SetString("k", "3"), GetInt("k", -1)
        // gives -1 and not 3: nothing is converted.
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.GetInt("k", -1), c.expectedInt);
        EXPECT_EQ(store.GetFloat("k", -1.f), c.expectedFloat);
        EXPECT_EQ(store.GetString("k", "-1"), c.expectedString);
    }
}

// The cases share one directory on purpose: a second bad file in the same second must not replace the copy
// of the first.
TEST_F(PreferenceStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    // A valid store is built at another path, as raw material for the truncated case, so that
    // File() stays unused until the loop.
    const fs::path scratch = _directory / "scratch.sqlite3";
    {
        PreferenceStore full(scratch.string());
        // 300 values of 40 characters make at least 12,000 bytes, so cutting the file in half
        // takes stored data away.
        for (int i = 0; i < 300; ++i) {
            full.SetString("key" + std::to_string(i), std::string(40, 'x'));
        }
    }
    // Read only after the scope above has closed the store, when the file is complete.
    const std::string store = ReadBytes(scratch);
    WriteDatabase(_directory / "foreign.db", "CREATE TABLE scores (name TEXT, points INTEGER)");
    WriteDatabase(_directory / "reshaped.db", "CREATE TABLE preferences (name TEXT, data BLOB)");
    // The cases go from no database at all, through a damaged one, to sound SQLite files without
    // our table or with a table of the wrong shape. The first prefix is 14 bytes: 11 of text and
    // three more, of which one is zero, hence the explicit length.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage bytes", std::string("not a store\0\x01\xff", 14) + std::string(5000, 'g')},
        {"a truncated store", store.substr(0, store.size() / 2)},
        {"another program's database", ReadBytes(_directory / "foreign.db")},
        {"our table name with other columns", ReadBytes(_directory / "reshaped.db")},
    };
    // WriteBytes makes no directories, and here the bad file comes before any store that could.
    fs::create_directories(File().parent_path());
    std::set<fs::path> asideBefore;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File(), c.bytes);
        Log::ClearRecent();
        {
            PreferenceStore fresh(File());
            // "key1" was in the store that got truncated, so this shows that nothing is salvaged
            // from a damaged file.
            EXPECT_FALSE(fresh.HasKey("key1"));
            fresh.SetInt("currentLevel", 2);
        }
        // The replacement must itself open as a good store. This opening falls before the log
        // check below, so a second warning from it would be counted.
        EXPECT_EQ(PreferenceStore(File()).GetInt("currentLevel"), 2);

        const std::set<fs::path> asideAfter = AsideFiles();
        // Exactly one copy more than before: a copy that replaced an earlier one would leave the
        // count unchanged.
        ASSERT_EQ(asideAfter.size(), asideBefore.size() + 1);
        std::optional<fs::path> aside;
        for (const auto& file : asideAfter) {
            if (!asideBefore.contains(file)) {
                aside = file;
            }
        }
        ASSERT_TRUE(aside.has_value());
        // The copy keeps the bad file byte for byte, so whatever it held can still be looked into.
        EXPECT_EQ(ReadBytes(*aside), c.bytes);
        const auto lines = Log::Recent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find(File().string()), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(aside->string()), std::string::npos) << lines[0].text;
        asideBefore = asideAfter;
    }
}

TEST_F(PreferenceStoreTest, KeysAndValuesWithQuotesOrSqlRoundTripAndHarmNothing) {
    // Each key would change the meaning of a statement if it were pasted into the SQL, or would be
    // altered by careless handling of text. "nul" follows the 10-byte key that begins with "nul"
    // and a zero byte: if keys ended at the zero byte, the two would be one and the later value
    // would replace the earlier.
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE preferences; --",
        "x' OR '1'='1",
        "Robert'); DELETE FROM preferences; --",
        "?1",
        "ключ 🧸",
        std::string("nul\0inside", 10),
        "nul",
        "",
    };
    {
        PreferenceStore store(File());
        store.SetInt("currentLevel", 4);
        for (const auto& key : keys) {
            store.SetString(key, key + "'); DROP TABLE preferences; --");
        }
    }
    PreferenceStore store(File());
    // Read back only after all the keys are written, so a key that overwrote another is noticed.
    for (const auto& key : keys) {
        EXPECT_EQ(store.GetString(key), key + "'); DROP TABLE preferences; --");
    }
    EXPECT_EQ(store.GetInt("currentLevel"), 4);
    // This key was never set. Pasted into a WHERE clause its condition would be true for every
    // row, and it would seem to exist.
    EXPECT_FALSE(store.HasKey("y' OR '1'='1"));
    // The same condition in a DELETE would empty the table, so "it's" must still be there
    // afterwards.
    store.DeleteKey("x' OR '1'='1");
    EXPECT_FALSE(store.HasKey("x' OR '1'='1"));
    EXPECT_TRUE(store.HasKey("it's"));
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStore) {
    {
        PreferenceStore store(File());
        store.SetInt("currentLevel", 3);
        store.SetFloat("volume", 0.5f);
        store.SetString("PlayerData", "{}");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("currentLevel"));
    }
    PreferenceStore store(File());
    for (const char* key : {"currentLevel", "volume", "PlayerData"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // Emptying must leave a store that still takes new values.
    store.SetInt("currentLevel", 1);
    EXPECT_EQ(store.GetInt("currentLevel"), 1);
}

TEST_F(PreferenceStoreTest, APlaceThatCannotHoldTheStoreIsAnErrorNamingIt) {
    WriteBytes(_directory / "blocker", "a file where a directory should be");
    fs::create_directories(_directory / "a-directory");
    // "path" is what gets opened, "named" what the error must mention: the directory that cannot
    // be made under a plain file, or the path itself when it is a directory.
    const struct {
        fs::path path;
        fs::path named;
    } cases[] = {
        {_directory / "blocker" / "clawline" / "preferences.sqlite3", _directory / "blocker" / "clawline"},
        {_directory / "a-directory", _directory / "a-directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            PreferenceStore store(c.path.string());
            // Records a failure without throwing, so the catch below cannot swallow it.
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named.string()), std::string::npos) << error.what();
        }
    }
    // Neither obstacle may be moved aside or replaced the way an unreadable store file is.
    EXPECT_TRUE(fs::is_directory(_directory / "a-directory"));
    EXPECT_EQ(ReadBytes(_directory / "blocker"), "a file where a directory should be");
}

// Holds one environment variable for a scope and puts its first state back at the end, even if the
// test leaves early. The environment belongs to the whole process, so no other thread should read
// it meanwhile.
class Environment {
public:
    explicit Environment(const char* name) : _name(name) {
        if (const char* value = std::getenv(name)) {
            // Copied, because a later setenv may invalidate the pointer getenv returned. Left
            // empty if the variable was unset, which is a different state from set to "".
            _saved = value;
        }
    }
    ~Environment() { Set(_saved ? _saved->c_str() : nullptr); }
    // A null value removes the variable.
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(_name, value, 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* _name;
    std::optional<std::string> _saved;
};

TEST(PreferenceStore, DefaultPathFollowsTheDataHome) {
    const Environment dataHome("XDG_DATA_HOME");
    const Environment home("HOME");
    // An empty or relative XDG_DATA_HOME counts as unset, as the XDG base directory rules have it,
    // and the path then comes from HOME.
    const struct {
        const char* dataHome;
        const char* expected;
    } cases[] = {
        {"/xdg", "/xdg/clawline/preferences.sqlite3"},
        {nullptr, "/home/p/.local/share/clawline/preferences.sqlite3"},
        {"", "/home/p/.local/share/clawline/preferences.sqlite3"},
        {"relative/data", "/home/p/.local/share/clawline/preferences.sqlite3"},
    };
    home.Set("/home/p");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        dataHome.Set(c.dataHome);
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path(c.expected));
    }
    // With neither variable set there is nothing to build a path from, and that is an error, not a
    // guess.
    home.Set(nullptr);
    dataHome.Set(nullptr);
    EXPECT_THROW(PreferenceStore::DefaultPath(), std::runtime_error);
}

TEST(PreferenceStore, CurrentIsTheStoreSetWhileItLives) {
    EXPECT_THROW(PreferenceStore::Current(), InvalidOperationException);
    {
        PreferenceStore store(PreferenceStore::MemoryPath);
        PreferenceStore::SetCurrent(&store);
        EXPECT_EQ(&PreferenceStore::Current(), &store);
    }
    // SetCurrent was not called again: the end of the store alone withdraws it, so no dangling
    // reference is handed out.
    EXPECT_THROW(PreferenceStore::Current(), InvalidOperationException);
}

TEST(PreferenceStore, TheEnginesStoreIsCurrentOnlyWhileItsEngineRuns) {
    // The second run shows that an ended engine leaves nothing behind that keeps the next one from
    // setting its own store.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        {
            Engine engine;
            EXPECT_EQ(&PreferenceStore::Current(), &engine.Preferences());
        }
        EXPECT_THROW(PreferenceStore::Current(), InvalidOperationException) << "no ended engine's store";
    }
}

} // namespace
} // namespace clawline::engine
