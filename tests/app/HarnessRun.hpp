#pragma once
// Whole headless runs of the game through the QA harness, each with a fresh data folder of its own.
#include "app/GameRun.hpp"
#include "app/HeadlessRun.hpp"
#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace clawline::app {

namespace fs = std::filesystem;
using nlohmann::json;

using Screens = std::vector<std::string>;

// True when `expected` appears in `shown` in this order (other screens may come between).
inline bool ShownInOrder(const json& shown, const Screens& expected) {
    auto next = expected.begin();
    for (const json& key : shown) {
        if (next != expected.end() && key == *next) {
            ++next;
        }
    }
    return next == expected.end();
}

class HarnessRun : public testing::Test {
protected:
    HarnessRun()
        : _folder(fs::temp_directory_path() /
                  ("clawline-harness-" + std::to_string(getpid()) + "-" + TestName())) {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    ~HarnessRun() override { fs::remove_all(_folder); }

    // The test's name as one folder name (a parameterised test's carries a slash).
    static std::string TestName() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    RunOptions Options(const json& script) {
        fs::remove_all(_folder / "data");
        engine::Log::ClearRecent(); // a process runs the game once; the log ring is the process's
        RunOptions options;
        options.headless = true;
        options.seed = 11;
        options.scene = "Gameplay"; // straight into the level; the start-up's own tests go through the menu
        options.dataDir = (_folder / "data").string();
        options.stateOut = (_folder / "state.json").string();
        if (!script.is_null()) {
            options.script = (_folder / "script.json").string();
            std::ofstream(options.script) << script.dump();
        }
        return options;
    }
    json State() const {
        std::ifstream in(_folder / "state.json");
        return json::parse(in);
    }

    fs::path _folder;
};

} // namespace clawline::app
