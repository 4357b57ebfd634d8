/*
 * Gathers the running game's state into one ordered JSON object and writes it to a file. StateOf
 * reads the clock and the scene itself and hands most other sections to small helpers, which give
 * null, an empty list, false or a default when the manager or recorder they read is absent, so a
 * dump can be taken with no level running. Buttons and toys go through Touches, so the dump uses
 * the same press test and screen points as the harness's taps. ReadPreferences needs only a
 * database path, no engine. WriteState builds the whole text before it opens the file.
 */
#include "app/StateDump.hpp"

#include "app/LevelWatch.hpp"
#include "app/Touches.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/platform/DeviceLanguage.hpp"
#include "engine/platform/RecordingHapticsDevice.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/resources/JsonText.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/economy/ResourceType.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/services/TarqLocalizationController.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/TarqUIManager.hpp"
#include "game/utils/EnumNames.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace clawline::app {
namespace {

using Json = nlohmann::ordered_json;
// Caps the sounds, the haptic pulses and the log lines separately; the analytics section has no
// cap.
constexpr std::size_t RecentCount = 100;

// Index at which the last RecentCount items begin: 130 items give 30, while 100 or fewer give 0.
// The size is compared first because the subtraction is unsigned: below zero it would wrap to a
// huge index and the callers' loops would list nothing.
template <typename T>
std::size_t FirstOfLast(const std::vector<T>& items) {
    return items.size() > RecentCount ? items.size() - RecentCount : 0;
}

// A template, so that the panel, the popup and the overlay can each be passed as whatever type the
// UI manager returns. No open frame becomes JSON null, not an empty string.
template <typename Frame>
Json KeyOf(const Frame* frame) {
    return frame ? Json(frame->ContextKey()) : Json(nullptr);
}

// Takes corner 0 as the origin and the diagonally opposite corner 2 for the size: corners (100,
// 40) and (300, 100) give x 100, y 40, width 200, height 60. A missing rectangle becomes null.
Json Rectangle(const engine::RectTransform* rect) {
    if (!rect) {
        return nullptr;
    }
    const auto corners = rect->WorldCorners();
    return {{"x", corners[0].x},
            {"y", corners[0].y},
            {"width", corners[2].x - corners[0].x},
            {"height", corners[2].y - corners[0].y}};
}

// Shown: active, not faded out, and at least partly on the screen.
bool Shown(const engine::Graphic& graphic, glm::vec2 screen) {
    // An alpha of 0.01 or less counts as faded out, and the colour is the one in the hierarchy, so
    // a faded parent can hide the graphic too.
    const engine::RectTransform* rect = graphic.GetRectTransform();
    if (!rect || graphic.ColorInHierarchy().a <= 0.01f) {
        return false;
    }
    // The corners are compared directly with the screen size, and the comparisons are strict: a
    // rectangle that only touches an edge, such as one whose right side is at x 0, is not shown.
    const auto corners = rect->WorldCorners();
    return corners[2].x > 0.f && corners[2].y > 0.f && corners[0].x < screen.x && corners[0].y < screen.y;
}

// A label's letter size on the screen in pixels: its font size in the canvas's units, times how many pixels
// a unit of its rectangle covers.
float GlyphPixels(const engine::Text& text) {
    // A font size of 40 in a rectangle 100 units high that covers 150 pixels gives 60. A missing
    // rectangle leaves the local height at 0, which skips both the division by zero and the use of
    // the null pointer.
    const engine::RectTransform* rect = text.GetRectTransform();
    const float local = rect ? rect->Rect().Height() : 0.f;
    return local > 0.f ? text.FontSize() * rect->WorldRect().Height() / local : 0.f;
}

// Reports the text as displayed and leaves out labels that show an empty string, so each entry has
// something to read. The text is tested before Shown, which spares empty labels the geometry.
Json Labels(engine::Engine& engine) {
    const glm::vec2 screen(engine.GetInput().ScreenSize());
    std::vector<engine::Text*> texts;
    engine.GetWorld().FindComponents(texts, false);
    Json labels = Json::array();
    for (const engine::Text* text : texts) {
        if (std::string shown = text->DisplayedText(); !shown.empty() && Shown(*text, screen)) {
            labels.push_back({{"text", shown},
                              {"rect", Rectangle(text->GetRectTransform())},
                              {"glyphPixels", GlyphPixels(*text)}});
        }
    }
    return labels;
}

// Lists visible buttons whether or not they can be pressed; "pressable" tells the two apart, for
// instance when something covers the button's centre.
Json Buttons(engine::Engine& engine) {
    const glm::vec2 screen(engine.GetInput().ScreenSize());
    std::vector<engine::Button*> found;
    engine.GetWorld().FindComponents(found, false);
    Json buttons = Json::array();
    for (const engine::Button* button : found) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        const engine::Graphic* target = button->TargetGraphic();
        // A button without a target graphic has nothing to test for visibility and is listed
        // anyway; one without a rectangle is left out, having no place to report.
        if (rect && (!target || Shown(*target, screen))) {
            buttons.push_back({{"name", button->gameObject().Name()},
                               {"label", Touches::LabelOf(*button)},
                               {"rect", Rectangle(rect)},
                               {"pressable", Touches::Pressable(*button)}});
        }
    }
    return buttons;
}

// Keeps every frame whose status is anything but "closed", so frames in between states are listed
// with their status.
Json Frames(const LevelWatch& watch) {
    Json frames = Json::array();
    for (const LevelWatch::FrameStatus& frame : watch.Frames()) {
        if (frame.status != "closed") {
            frames.push_back({{"key", frame.key}, {"kind", frame.kind}, {"status", frame.status}});
        }
    }
    return frames;
}

// Combines the UI manager's current frames with what the watch has recorded. Without a manager the
// three current frames are null, but the labels and buttons are still listed because they come
// from the world. The explicit Json(nullptr) gives both branches of each choice the same type.
Json Ui(engine::Engine& engine, const LevelWatch& watch) {
    const game::TarqUIManager* ui = game::TarqUIManager::Instance();
    const engine::DebugPanel* debugPanel = engine.FindModule<engine::DebugPanel>();
    return {{"panel", ui ? KeyOf(ui->CurrentPanel()) : Json(nullptr)},
            {"popup", ui ? KeyOf(ui->CurrentPopup()) : Json(nullptr)},
            {"overlay", ui ? KeyOf(ui->CurrentOverlay()) : Json(nullptr)},
            {"opened", watch.FramesOpened()},
            {"frames", Frames(watch)},
            {"labels", Labels(engine)},
            {"buttons", Buttons(engine)},
            {"debugPanelOpen", debugPanel && debugPanel->IsOpen()}};
}

// Draws on the live objects and on the watch, which keeps its record after the level's object is
// gone. The fields taken from the chain manager fall back to false, 0 or "Stopped" when there is
// none.
Json Level(const LevelWatch& watch) {
    const game::LevelManager* levels = game::LevelManager::Instance();
    const game::GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr;
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    const game::PlayerDataController* player = game::PlayerDataController::Instance();
    Json json;
    // Once a level has ended its object may have gone with the scene; the watch still knows which it was.
    const std::string id = level ? std::string(level->LevelSpecification.LevelName) : watch.Current().id;
    // An empty id means that neither the level nor the watch could name one, and it is written as
    // null.
    json["id"] = id.empty() ? Json(nullptr) : Json(id);
    // The number after the levels passed: 4 passed gives 5. Without player data it is 1.
    json["number"] = (player ? player->GetPassedLevelCount() : 0) + 1;
    json["started"] = watch.Started();
    // The live level decides while it exists; the watch answers only once the level is gone.
    json["completed"] = level ? level->IsLevelCompleted : watch.Completed();
    // Three outcomes: null while the watch has no result, then true or false. The test is whether
    // a result is present, so a lost level gives false and not null.
    json["won"] = watch.Won() ? Json(*watch.Won()) : Json(nullptr);
    json["winCondition"] = chains && chains->WinConditionSatisfied;
    json["ballReachedEnd"] = chains && chains->ABallHasReachedTheEnd;
    json["actionInPlace"] = chains && chains->ActionInPlace;
    json["speedMode"] = chains ? game::EnumName(chains->CurrentChainSpeedMode()) : "Stopped";
    json["chainSpeed"] = chains ? chains->CurrentChainSpeed : 0.f;
    json["toysLeftToSpawn"] = chains ? chains->ToysLeftToSpawn() : 0;
    json["matches"] = watch.Current().matches;
    json["combos"] = watch.Current().combos;
    json["worstFrontFraction"] = watch.Current().worstFraction;
    return json;
}

// Passes on the missing point that ToyOnScreen gives when there is no main camera, as null.
Json ScreenPoint(std::optional<glm::vec2> point) {
    return point ? Json::array({point->x, point->y}) : Json(nullptr);
}

// The screen point uses no forward shift, so it is the toy's own position. Hidden and matched toys
// are reported with their flags rather than dropped.
Json Toy(const game::ToyBehaviour& toy) {
    return {{"id", game::EnumName(toy.Id())},
            {"fraction", toy.PathPositionInPercentage()},
            {"screen", ScreenPoint(Touches::ToyOnScreen(toy))},
            {"hidden", toy.IsHidden()},
            {"matched", toy.Matched()},
            {"onConveyor", toy.OnConveyor()}};
}

// Without a chain manager the list is empty, the same as when a manager has no chains.
Json Chains() {
    Json chains = Json::array();
    const game::ZumaSystemManager* manager = game::ZumaSystemManager::Instance();
    if (!manager) {
        return chains;
    }
    for (const auto& chain : manager->ToyChains()) {
        Json toys = Json::array();
        for (const auto& toy : chain->Toys()) {
            // Empty slots are skipped, so an index in "toys" is not always the slot in the chain:
            // with toy, empty, toy, the second entry is slot 2.
            if (toy) {
                toys.push_back(Toy(*toy));
            }
        }
        // The main chain is recognised by comparing pointers, so it is marked wherever it stands
        // in the list.
        chains.push_back({{"main", chain.get() == manager->MainChain()},
                          {"speed", chain->CurrentSpeed()},
                          {"toys", toys}});
    }
    return chains;
}

// Reports the claw's state, its head and the toys it holds. Without a claw the state is "none",
// the head is null and nothing is held.
Json Claw() {
    const game::ZumaSystemManager* manager = game::ZumaSystemManager::Instance();
    const game::ClawBehaviour* claw = manager ? manager->Claw() : nullptr;
    Json held = Json::array();
    if (claw) {
        for (const auto& toy : claw->BallsAtHand()) {
            if (toy) {
                held.push_back(game::EnumName(toy->Id()));
            }
        }
    }
    // The head is the claw's part that shoots out; it sits at rest near the claw's post.
    const engine::Transform* head = claw ? claw->transform().Find("ClawBody/ClawHead") : nullptr;
    // The order decides: movement is tested before the action, so a claw that moves during an
    // action is "out", and "waiting" means it is still while the action goes on. The manager can
    // be read here because a claw is found only through one.
    const char* state = !claw                    ? "none"
                        : claw->IsMoving()       ? "out"
                        : manager->ActionInPlace ? "waiting"
                                                 : "home";
    // Stays null when there is no claw or its hierarchy has no such head. These are world
    // coordinates, unlike the toys' screen points.
    Json position = nullptr;
    if (head) {
        const glm::vec3 world = head->Position();
        position = Json::array({world.x, world.y, world.z});
    }
    return {{"moving", claw && claw->IsMoving()}, {"state", state}, {"head", position}, {"held", held}};
}

// Parses the saved record so that it nests in the dump as JSON. No record gives null; text that
// does not parse is kept as a plain string, so a damaged record can still be read in the dump.
Json Player() {
    const std::string text =
        game::TarqPlayerDataManager::GetStringPlayerPref(game::TarqPlayerDataManager::PlayerDataKey);
    if (text.empty()) {
        return nullptr;
    }
    std::string error;
    std::optional<Json> parsed = engine::ParseJsonText(text, error);
    return parsed ? *parsed : Json(text);
}

} // namespace

// Reads the table through a connection of its own and returns an object with the keys in sorted
// order, which the ordered JSON type preserves. A missing file or table gives an empty object, not
// an error. A separate connection sees committed rows, so a write still in an open transaction
// does not appear.
Json ReadPreferences(const std::string& path) {
    Json prefs = Json::object();
    // A store kept in memory has no file that a second connection could open.
    if (path == engine::PreferenceStore::MemoryPath) {
        return prefs;
    }
    sqlite3* db = nullptr;
    // Opened read-only without the create flag, so a missing file makes the open fail instead of
    // leaving a new empty database behind.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences ORDER BY key", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                // Keeps each value's stored type, so the number 5 and the text "5" stay distinct
                // in the dump.
                switch (sqlite3_column_type(statement, 1)) {
                case SQLITE_INTEGER:
                    prefs[key] = sqlite3_column_int64(statement, 1);
                    break;
                case SQLITE_FLOAT:
                    prefs[key] = sqlite3_column_double(statement, 1);
                    break;
                // Needs its own case: SQLite returns a null pointer as the text of a NULL, and a
                // JSON string cannot be built from that.
                case SQLITE_NULL:
                    prefs[key] = nullptr;
                    break;
                // Text and blobs both come here. The text is copied into the JSON at once, since
                // SQLite's pointer lasts only until the next step or the finalize.
                default:
                    prefs[key] = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
                }
            }
        }
        // Must come before the close, which refuses while a statement is unfinalized. If the
        // prepare failed the statement is null, and finalizing null does nothing.
        sqlite3_finalize(statement);
    }
    // Outside the condition on purpose: SQLite usually hands back a connection even when opening
    // fails, and it has to be closed too.
    sqlite3_close(db);
    return prefs;
}

namespace {

// Every key of the store, read through a second, read-only connection so the game's own is left alone.
Json Prefs(const engine::PreferenceStore& store) {
    return ReadPreferences(store.Path());
}

// Lists the whole outbox, in its order.
Json Analytics(engine::Engine& engine) {
    Json reports = Json::array();
    for (const engine::PublisherReport& report : engine.GetPublisherSdk().Outbox()) {
        reports.push_back(report.ToJson());
    }
    return reports;
}

// Works only with the recording device; with any other the list is empty, which then does not mean
// that the game was silent.
Json Sounds(engine::Engine& engine) {
    Json sounds = Json::array();
    const auto* recorder = dynamic_cast<const engine::RecordingAudioDevice*>(&engine.Audio());
    if (!recorder) {
        return sounds;
    }
    // One-shots are picked out before the cap, so other calls do not use up the limit: 500 calls
    // with 120 one-shots report the one-shots from index 20 to 119.
    std::vector<engine::AudioCall> shots;
    for (const engine::AudioCall& call : recorder->Calls()) {
        if (call.kind == engine::AudioCall::Kind::PlayOneShot) {
            shots.push_back(call);
        }
    }
    for (std::size_t i = FirstOfLast(shots); i < shots.size(); ++i) {
        sounds.push_back({{"clip", shots[i].clip}, {"pitch", shots[i].pitch}, {"time", shots[i].time}});
    }
    return sounds;
}

// As with the sounds, any device but the recorder gives an empty list. Each recorded call counts
// here, so the cap applies to the calls directly.
Json Haptics(engine::Engine& engine) {
    Json pulses = Json::array();
    const auto* recorder = dynamic_cast<const engine::RecordingHapticsDevice*>(&engine.Haptics());
    if (!recorder) {
        return pulses;
    }
    const auto& calls = recorder->Calls();
    for (std::size_t i = FirstOfLast(calls); i < calls.size(); ++i) {
        pulses.push_back({{"preset", std::string(engine::HapticsDevice::NameOf(calls[i].preset))},
                          {"time", calls[i].time}});
    }
    return pulses;
}

// Oldest first among the lines kept, with the text alone.
Json LogLines() {
    Json lines = Json::array();
    const std::vector<engine::LogLine> recent = engine::Log::Recent();
    for (std::size_t i = FirstOfLast(recent); i < recent.size(); ++i) {
        lines.push_back(recent[i].text);
    }
    return lines;
}

// The device's language (what --language sets) and the one the localization chose, when it runs.
Json Language() {
    const std::vector<std::string> locales = engine::PreferredLocales();
    const game::TarqLocalizationController* localization = game::TarqLocalizationController::Instance();
    return {{"device", std::string(engine::LanguageName(engine::SystemLanguageOf(locales)))},
            {"localization", localization
                                 ? Json(std::string(engine::LanguageName(localization->SelectedLanguage())))
                                 : Json(nullptr)}};
}

} // namespace

// Assembles the sections one after another, and the ordered type writes them in that order, so two
// dumps can be compared line by line. The preferences are read from disk on each call.
Json StateOf(engine::Engine& engine, const LevelWatch& watch) {
    const engine::Clock& clock = engine.GetClock();
    const engine::Scene* scene = engine.Scenes().ActiveScene();
    Json state;
    state["frame"] = clock.frameCount;
    state["time"] = clock.time;
    state["unscaledTime"] = clock.unscaledTime;
    state["realTime"] = clock.realTime;
    state["timeScale"] = clock.timeScale;
    state["scene"] = scene ? Json(scene->Name()) : Json(nullptr);
    state["ui"] = Ui(engine, watch);
    state["language"] = Language();
    state["level"] = Level(watch);
    state["chains"] = Chains();
    state["claw"] = Claw();
    game::PlayerDataController* player = game::PlayerDataController::Instance();
    // Stays 0 both without player data and when no amount is found.
    std::int32_t money = 0;
    if (player) {
        player->Currencies().TryGetAmount(game::ResourceType::Money, money); // a record may hold none
    }
    state["money"] = money;
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    // The chain manager's present count, separate from the "combos" that the watch keeps for the
    // level.
    state["comboCount"] = chains ? chains->ComboCount() : 0;
    state["player"] = Player();
    state["prefs"] = Prefs(engine.Preferences());
    state["analytics"] = Analytics(engine);
    state["sound"] = Sounds(engine);
    state["haptics"] = Haptics(engine);
    state["log"] = LogLines();
    return state;
}

bool WriteState(engine::Engine& engine, const LevelWatch& watch, const std::string& path) {
    // With an error code the folder creation does not throw. Its result is not examined, because a
    // folder that could not be made shows up below as a file that cannot be written.
    std::error_code error;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // Saved text may hold bytes that are not UTF-8; they are shown replaced rather than failing the dump.
    const std::string text = StateOf(engine, watch).dump(2, ' ', false, Json::error_handler_t::replace);
    // Opening truncates an earlier file, so this comes after the text is complete: an exception
    // while the state is gathered leaves the old dump as it was.
    std::ofstream out(path);
    out << text << '\n';
    // Closing before the test flushes the buffer, so a failure that only appears then, such as a
    // full disk, is caught along with a failed open.
    out.close();
    if (!out) {
        engine::Log::Warning("Cannot write the state to " + path);
        return false;
    }
    return true;
}

} // namespace clawline::app
