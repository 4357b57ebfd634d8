#pragma once
// The persistent key-value preference store on SQLite. Every set outside a batch is committed before it
// returns, and a batch (PreferenceBatch) commits its sets together, so nothing committed is lost when the
// game is killed. A disk that cannot take a commit (full, failing) loses nothing either: the sets stay in
// memory, read back as saved, and go to disk with the next commit that succeeds (said once in the log). Keys
// and values are bound as SQL parameters, never pasted into a statement. A key holds one kind of value (int,
// float or string); reading it as another kind gives the default, as the phone stores the game was designed
// on do.
#include "engine/prefs/PreferenceChanges.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace clawline::engine {

class StoreLock;

class PreferenceStore {
public:
    // The path that opens a store living in memory only.
    static constexpr const char* MemoryPath = ":memory:";

    // Opens (or creates) the store at `path`, creating its directory. A file that is not a readable store is
    // renamed to "<name>.corrupt-<YYYYMMDD-HHMMSS>" and a fresh store is started in its place.
    // Throws StoreInUse when another running game has the file open, std::runtime_error naming the
    // directory when it cannot be created, or the file when SQLite cannot open it at all.
    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads an int; the default when the key is absent or holds another kind.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Reads a float; the default when the key is absent or holds another kind.
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    // Reads a string; the default when the key is absent or holds another kind.
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    // Writes an int under the key, replacing whatever it held, and commits.
    void SetInt(const std::string& key, int value);
    // Writes a float under the key (exactly, as a binary REAL), replacing whatever it held, and commits.
    void SetFloat(const std::string& key, float value);
    // Writes a string under the key, replacing whatever it held, and commits.
    void SetString(const std::string& key, const std::string& value);
    // True when the key holds a value of any kind.
    bool HasKey(const std::string& key) const;
    // Removes one key and commits.
    void DeleteKey(const std::string& key);
    // Removes every key and commits.
    void DeleteAll();
    // Writes whatever `key` holds, of any kind, under `toKey` as well, and commits; nothing when it is
    // absent.
    void CopyValue(const std::string& key, const std::string& toKey);

    // True when the file could not be written, so that this run's changes live in memory only.
    bool InMemoryOnly() const noexcept { return _inMemoryOnly; }
    // True while committed sets wait in memory for a disk that could not take them.
    bool HoldsUnsavedChanges() const noexcept { return !_unsaved.Empty(); }
    // Tries again to write what the disk could not take; true when nothing is left unsaved.
    bool SaveUnsaved();

    // Where the store lives (":memory:" for an in-memory store).
    const std::string& Path() const noexcept { return _path; }

    // The default file: $XDG_DATA_HOME/clawline/preferences.sqlite3, else
    // $HOME/.local/share/clawline/preferences.sqlite3. Throws std::runtime_error when neither is set.
    static std::filesystem::path DefaultPath();
    // The store of the running game. Throws InvalidOperationException when none is set.
    static PreferenceStore& Current();
    // Makes `store` the store of the running game (the engine at start-up, or a test); null clears it.
    static void SetCurrent(PreferenceStore* store) noexcept;
    // Called as each change of any store is committed (the browser writes its files back to IndexedDB
    // soon after); null for none.
    static void SetCommitListener(void (*listener)()) noexcept { _commitListener = listener; }

private:
    friend class PreferenceBatch;
    struct Statements;

    // Opens `_path`; false (and closed again) when the file is not a store of ours.
    bool TryOpen();
    // Opens `_path` for reading only, as a file nothing else changes.
    void OpenUnchanging();
    // Chooses the write-ahead log; SQLite's code (SQLITE_READONLY when the file cannot be written at all).
    int ChooseJournal();
    void KeepChangesInMemory();
    void PrepareStatements();
    void Close() noexcept;
    void BeginBatch();
    // Ends one level of batching; the outermost commits, or forgets its sets when any level did not commit.
    void EndBatch(bool commit);
    void RollBack() noexcept;
    // What the key holds: the changes not yet on disk first, then the file.
    std::optional<PreferenceValue> Lookup(const std::string& key) const;
    void Stage(const std::string& key, std::optional<PreferenceValue> value);
    // Writes the unsaved changes in one transaction; false (kept, said once) when the disk refuses them.
    bool Flush();
    // One transaction of the unsaved changes; false (and why) when the disk refuses it.
    bool TryWriteUnsaved(std::string& why);
    void WriteChanges(const PreferenceChanges& changes);
    bool KeepUnsaved(const std::string& why);

    std::string _path;
    std::shared_ptr<StoreLock> _lock;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements; // null until the file holds our table
    bool _inMemoryOnly = false;
    bool _journalReady = true;
    int _batchDepth = 0;
    bool _batchFailed = false;
    PreferenceChanges _batch;
    PreferenceChanges _unsaved;
    bool _toldUnsaved = false;

    static inline PreferenceStore* _current = nullptr;
    static inline void (*_commitListener)() = nullptr;
};

// The sets made while a batch is open are saved as one: all of them by the outermost batch's Commit(), or
// none when it ends without one (an exception on the way). Batches nest; an inner Commit() hands its sets to
// the batch around it, and an inner batch that ends without committing makes the outer Commit() forget the
// batch's sets and throw. A commit the disk cannot take keeps the sets in memory (see PreferenceStore).
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store = PreferenceStore::Current());
    ~PreferenceBatch();
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

    void Commit();

private:
    PreferenceStore& _store;
    bool _ended = false;
};

} // namespace clawline::engine
