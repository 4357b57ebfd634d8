#pragma once
// The persistent key-value preference store on SQLite. Every set is committed before it returns, so nothing
// written is lost when the game is killed. Keys are bound as SQL parameters, never pasted into a statement.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace clawline::engine {

class PreferenceStore {
public:
    // Opens (or creates) the store at `path`; ":memory:" opens a store that lives in memory only.
    // A file that is not a readable store is moved aside with a time stamp and a fresh store is started.
    // Throws std::runtime_error naming the directory when it cannot be created.
    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Where the store lives (":memory:" for an in-memory store).
    const std::string& Path() const noexcept { return _path; }

    // The default file: $XDG_DATA_HOME/clawline/preferences.sqlite3, else ~/.local/share/clawline/...
    static std::filesystem::path DefaultPath();
    // The store of the running game (set by the engine; tests may set their own).
    static PreferenceStore& Current();
    static void SetCurrent(PreferenceStore* store) noexcept;

private:
    std::string _path;
    sqlite3* _db = nullptr;
};

} // namespace clawline::engine
