/*
 * Checks the typed preference calls against a store held in memory. The calls are static and work
 * on whichever store is current, so the fixture installs its own before each test and the tests
 * can look at that store directly. Covered are defaults for absent keys, exact round trips, the
 * order of callbacks around an access, and the refusal of types that are not supported.
 */
#include "game/playerdata/TarqPlayerDataManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

using engine::Log;
using engine::PreferenceStore;
using Prefs = TarqPlayerDataManager;

class TarqPlayerDataManagerTest : public testing::Test {
protected:
    // Has to happen before any preference call, since those take no store argument.
    void SetUp() override { PreferenceStore::SetCurrent(&_store); }
    // The store is a member and is destroyed after this call, so clearing the pointer first keeps
    // it from outliving the store.
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }

    // Every test gets its own fixture object and so an empty store; no keys carry over from one
    // test to the next.
    PreferenceStore _store{PreferenceStore::MemoryPath};
};

TEST_F(TarqPlayerDataManagerTest, AnAbsentKeyReadsItsDefaultAndWritesNothing) {
    // Booleans are tried with both defaults, because a read that returned a fixed value would pass
    // with one of them.
    const struct {
        const char* what;
        const char* key;
        std::function<bool(const std::string& key)> readsDefault;
    } cases[] = {
        {"bool, default true", Prefs::IsFreshSaveKey,
         [](auto& key) { return Prefs::GetBooleanPlayerPref(key, true); }},
        {"bool, default false", Prefs::HapticEnabledKey,
         [](auto& key) { return !Prefs::GetBooleanPlayerPref(key, false); }},
        {"int", Prefs::CurrentLevelKey, [](auto& key) { return Prefs::GetIntPlayerPref(key, 1) == 1; }},
        {"float", "volume", [](auto& key) { return Prefs::GetFloatPlayerPref(key, 0.75f) == 0.75f; }},
        {"string, no default", Prefs::PlayerDataKey,
         [](auto& key) { return Prefs::GetStringPlayerPref(key).empty(); }},
        {"string, default", "name",
         [](auto& key) { return Prefs::GetStringPlayerPref(key, "Tarq") == "Tarq"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.readsDefault(c.key));
        // A read must not store the default it returns. Otherwise a default changed later would
        // have no effect for players who had already read the key.
        EXPECT_FALSE(_store.HasKey(c.key));
    }
}

// Bools are integers in the store (the tutorial and feature flags read them there as 1).
TEST_F(TarqPlayerDataManagerTest, AWrittenValueReadsBackWhateverTheDefault) {
    // The default given when reading differs from the value written, so a read that missed the key
    // would be noticed.
    const struct {
        const char* what;
        std::function<void()> write;
        std::function<bool()> readsBack;
    } cases[] = {
        {"false, default true", [] { Prefs::SetBooleanPlayerPref("IsFreshSave", false); },
         [this] {
             // The 9 tells a stored 0 from an absent key, which would read as 9.
             return !Prefs::GetBooleanPlayerPref("IsFreshSave", true) && _store.GetInt("IsFreshSave", 9) == 0;
         }},
        {"true, default false", [] { Prefs::SetBooleanPlayerPref("IsFreshSave", true); },
         [this] {
             return Prefs::GetBooleanPlayerPref("IsFreshSave", false) && _store.GetInt("IsFreshSave") == 1;
         }},
        {"any non-zero integer is true", [this] { _store.SetInt("tarq_haptic_enabled", -3); },
         [] { return Prefs::GetBooleanPlayerPref("tarq_haptic_enabled", false); }},
        {"int", [] { Prefs::SetIntPlayerPref("currentLevel", 41); },
         [] { return Prefs::GetIntPlayerPref("currentLevel", 1) == 41; }},
        {"string", [] { Prefs::SetStringPlayerPref("PlayerData", R"({"name":"Tarq's \"toys\" 🧸"})"); },
         [] {
             // Escaped quotes and a character of several bytes must come back unchanged, as saved
             // records are JSON text.
             return Prefs::GetStringPlayerPref("PlayerData", "x") == R"({"name":"Tarq's \"toys\" 🧸"})";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_TRUE(c.readsBack());
    }
}

// Values a short decimal text would not bring back, compared bit for bit.
TEST_F(TarqPlayerDataManagerTest, AFloatRoundTripsExactly) {
    // Covers fractions with no exact binary form, the next float above 1, the smallest subnormal,
    // both ends of the range and negative zero.
    const float values[] = {
        0.1f,
        1.f / 3.f,
        std::nextafter(1.f, 2.f),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        -0.f,
    };
    for (const float value : values) {
        SCOPED_TRACE(value);
        Prefs::SetFloatPlayerPref("volume", value);
        // Bits are compared because == treats -0 and 0 as equal and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloatPlayerPref("volume", 42.f)),
                  std::bit_cast<std::uint32_t>(value));
    }
}

TEST_F(TarqPlayerDataManagerTest, CallbacksRunAroundTheStoreAccess) {
    std::vector<std::string> seen;
    // Looks at the store at the moment it is called, so each callback records what was stored at
    // that point; -1 means the key is still absent.
    const auto level = [this] { return std::to_string(_store.GetInt("currentLevel", -1)); };
    Prefs::SetIntPlayerPref(
        "currentLevel", 5, [&] { seen.push_back("before set: " + level()); },
        [&] { seen.push_back("after set: " + level()); });
    // The callbacks write to the key being read. The 6 set beforehand is what the read returns,
    // and the 7 set afterwards comes too late to change the result.
    const int read = Prefs::GetIntPlayerPref(
        "currentLevel", 1,
        [&] {
            _store.SetInt("currentLevel", 6);
            seen.push_back("before get");
        },
        [&] {
            _store.SetInt("currentLevel", 7);
            seen.push_back("after get");
        });
    EXPECT_EQ(read, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"before set: -1", "after set: 5", "before get", "after get"}));
}

// Reads log the error line, writes do not; neither touches the store nor calls back.
TEST_F(TarqPlayerDataManagerTest, AnUnsupportedTypeIsRefused) {
    // One counter is shared by all rows and both callback positions, so a single check at the end
    // is enough.
    int callbacks = 0;
    const std::function<void()> count = [&] { ++callbacks; };
    // Types have to match exactly: long is refused although int works, and string_view although
    // std::string does.
    const struct {
        const char* what;
        std::function<void()> access;
        bool logs;
    } cases[] = {
        {"get double", [&] { Prefs::GetPlayerPref<double>("volume", 1.0, count, count); }, true},
        {"get long", [&] { Prefs::GetPlayerPref<long>("volume", 1L, count, count); }, true},
        {"get string_view", [&] { Prefs::GetPlayerPref<std::string_view>("volume", "x", count, count); },
         true},
        {"set double", [&] { Prefs::SetPlayerPref<double>(1.0, "volume", count, count); }, false},
        {"set long", [&] { Prefs::SetPlayerPref<long>(1L, "volume", count, count); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row so that the line count below belongs to this access alone.
        Log::ClearRecent();
        EXPECT_THROW(c.access(), engine::ArgumentOutOfRangeException);
        const auto lines = Log::Recent();
        ASSERT_EQ(lines.size(), c.logs ? 1u : 0u);
        if (c.logs) {
            EXPECT_EQ(lines[0].text, "<color=red>Unsupported type for player prefs detected!</color>");
        }
    }
    EXPECT_EQ(callbacks, 0);
    // Checked after the two set rows have run, so a refused write that still stored something
    // would be found here.
    EXPECT_FALSE(_store.HasKey("volume"));
}

} // namespace
} // namespace clawline::game
