/*
 * Keeps typed key-value pairs in one SQLite table and holds changes in memory until a transaction
 * has taken them. Opening checks the file, moves a bad one aside, and falls back to a copy in
 * memory when it cannot be written. Sets and deletes go to _batch while a batch is open and to
 * _unsaved otherwise; Flush writes _unsaved as one transaction and empties it only after the
 * commit. Reads search _batch, then _unsaved, then the file, so they see the latest change.
 * _batchDepth decides where a change goes, so each BeginBatch needs exactly one EndBatch.
 */
#include "engine/prefs/PreferenceStore.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/StoreLock.hpp"

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include <sqlite3.h>

namespace clawline::engine {
namespace {

namespace fs = std::filesystem;

// These names are stored in the kind column, so changing one makes values already saved under it
// read as defaults.
constexpr const char* IntKind = "int";
constexpr const char* FloatKind = "float";
constexpr const char* StringKind = "string";

// ReadShape compares column names and order with this table: a column added here without a change
// there makes the store's own files count as foreign.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

// SQLite's verdict that the file is not a store at all (garbage, truncated, damaged): the file is moved
// aside.
class UnreadableStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The low byte of an extended SQLite code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Only the two codes about the file's content become
// UnreadableStore; a busy or full disk must not, or TryOpen would have a good file moved aside.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& what) {
    const std::string message = what + ": " + sqlite3_errmsg(db);
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        throw UnreadableStore(message);
    }
    throw std::runtime_error(message);
}

struct Finalize {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The persistent flag tells SQLite that the statement may be kept for long. On failure SQLite
// leaves the pointer null, so there is nothing to free before Fail throws.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        Fail(db, code, std::string("Cannot prepare \"") + sql + "\"");
    }
    return Statement(statement);
}

// One use of a prepared statement; resets it on the way out so that the cached statement starts clean.
class Query {
public:
    explicit Query(sqlite3_stmt* statement) : _statement(statement) {}
    ~Query() {
        // The reset ends a read that stopped at a row, and binding again without it would be an
        // error. The bindings are cleared because they point at the caller's text, which may be
        // gone by the next use. The reset's result only repeats an error Step has already thrown.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy: the text must outlive the
    // last Step of this Query. The explicit size lets a string with a zero byte inside be stored
    // whole.
    Query& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
        return *this;
    }
    Query& Bind(int index, const char* text) {
        Check(sqlite3_bind_text(_statement, index, text, -1, SQLITE_STATIC));
        return *this;
    }
    Query& Bind(int index, int value) {
        Check(sqlite3_bind_int(_statement, index, value));
        return *this;
    }
    Query& Bind(int index, double value) {
        Check(sqlite3_bind_double(_statement, index, value));
        return *this;
    }

    // Steps once: true when a row is there to read, false when the statement is done.
    bool Step() {
        const int code = sqlite3_step(_statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            Fail(sqlite3_db_handle(_statement), code,
                 std::string("Cannot run \"") + sqlite3_sql(_statement) + "\"");
        }
        return code == SQLITE_ROW;
    }

    int Int(int column) const { return sqlite3_column_int(_statement, column); }
    double Double(int column) const { return sqlite3_column_double(_statement, column); }
    std::string Text(int column) const {
        // The text is fetched before its length, because sqlite3_column_text may convert the value
        // and sqlite3_column_bytes then counts the converted bytes. A NULL column reads as an
        // empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(_statement, column));
    }

private:
    void Check(int code) {
        if (code != SQLITE_OK) {
            Fail(sqlite3_db_handle(_statement), code, "Cannot bind a preference parameter");
        }
    }

    sqlite3_stmt* _statement;
};

void Run(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    // The temporary Query ends with this line, before the statement it resets is finalized.
    Query(statement.get()).Step();
}

bool PassesQuickCheck(sqlite3* db) {
    Statement statement = Prepare(db, "PRAGMA quick_check");
    Query query(statement.get());
    // A sound database answers with the single row "ok"; a damaged one lists its problems, so a
    // second row fails the check too. A file that is no database throws from Prepare or Step
    // instead.
    return query.Step() && query.Text(0) == "ok" && !query.Step();
}

constexpr int BusyWaitMs = 5000;

// Ours is used as it is, Empty gets its table in the first write transaction, and Foreign makes
// TryOpen return false, so that the constructor moves the file aside.
enum class Shape { Ours, Empty, Foreign };

// Our table is exactly (key primary, kind, value); an empty database gets it, anything else is not ours.
Shape ReadShape(sqlite3* db) {
    // A missing table gives no rows here rather than an error, which leaves `found` empty.
    Statement columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('preferences')");
    Query query(columns.get());
    std::string found;
    while (query.Step()) {
        // A primary key column is marked with a star, so the table of CreateTableSql reads as
        // "key* kind value "; an extra, missing or reordered column gives another text.
        found += query.Text(0) + (query.Int(1) != 0 ? "* " : " ");
    }
    if (!found.empty()) {
        return found == "key* kind value " ? Shape::Ours : Shape::Foreign;
    }
    // Without a preferences table, a single table or index of any other name is enough to make the
    // file foreign; a newly created file has none.
    Statement count = Prepare(db, "SELECT count(*) FROM sqlite_schema");
    Query counting(count.get());
    counting.Step();
    return counting.Int(0) == 0 ? Shape::Empty : Shape::Foreign;
}

void CreateDirectoryOf(const fs::path& file) {
    const fs::path directory = file.parent_path();
    // A bare file name has no parent path and lies in the working directory, so there is nothing
    // to create.
    if (directory.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        throw std::runtime_error("Cannot create the preference directory " + directory.string() + ": " +
                                 error.message());
    }
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 8 + 1 + 6 = 15 characters and a terminator, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A second bad file within the same second must not replace the first one's copy.
fs::path AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + TimeStamp();
    fs::path aside = base;
    // With the plain name and "-2" both taken, the loop tries base, then base-2, and ends on
    // base-3.
    for (int n = 2; fs::exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// The player's progress may still be in there, so the file is kept for a person to look at.
void MoveAside(const std::string& path) {
    // The connection is already closed here, as TryOpen closes it before it returns false. The new
    // name is in the same directory, so the rename stays on one file system.
    const fs::path aside = AsideName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        throw std::runtime_error("Cannot move the unreadable preference store " + path + " to " +
                                 aside.string() + ": " + error.message());
    }
    Log::Warning("The preference store " + path + " was not readable; moved it to " + aside.string() +
                 " and started a fresh one");
}

std::optional<PreferenceValue> ReadAny(sqlite3_stmt* get, const std::string& key) {
    Query query(get);
    if (!query.Bind(1, key).Step()) {
        return std::nullopt;
    }
    const std::string kind = query.Text(0);
    if (kind == IntKind) {
        return PreferenceValue{kind, query.Int(1)};
    }
    if (kind == FloatKind) {
        return PreferenceValue{kind, query.Double(1)};
    }
    // A kind other than the three is kept as text under its own name: the getters give their
    // default for it, while HasKey finds it and CopyValue carries it over.
    return PreferenceValue{kind, query.Text(1)};
}

template <typename T>
T ValueOf(const std::optional<PreferenceValue>& found, const char* kind, T defaultValue) {
    // The kind is compared before std::get, which throws when the variant holds another type. The
    // setters and ReadAny keep the pairs that this relies on: "int" with int, "float" with double,
    // "string" with std::string.
    if (!found || found->kind != kind) {
        return defaultValue;
    }
    return std::get<T>(found->value);
}

} // namespace

// Prepared once and reused for as long as the connection lives; they belong to that connection and
// must be gone before it closes.
struct PreferenceStore::Statements {
    Statement get;
    Statement set;
    Statement deleteKey;
    Statement deleteAll;
};

PreferenceStore::PreferenceStore(const std::string& path) : _path(path) {
    if (path != MemoryPath) {
        CreateDirectoryOf(path);
        // Taken before the file is opened, so that the checks and a possible rename happen with
        // the store already held.
        _lock = StoreLock::Take(path);
    }
    // False means the file's content was refused, and one fresh start follows. Other failures
    // throw out of TryOpen and leave the file in place.
    if (!TryOpen()) {
        MoveAside(path);
        if (!TryOpen()) {
            throw std::runtime_error("The fresh preference store " + path + " is not readable");
        }
    }
}

PreferenceStore::~PreferenceStore() {
    // Current() then throws instead of handing out a destroyed store.
    if (_current == this) {
        _current = nullptr;
    }
    // One last attempt, which needs the connection still open. Sets of a batch that has not ended
    // are in _batch and are not part of it.
    if (!Flush()) {
        Log::Error("The progress the disk did not take is lost with the game's end: nothing of it reached " +
                   _path);
    }
    Close();
}

bool PreferenceStore::TryOpen() {
    const int code =
        sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // The message is copied before Close, which frees the connection that owns it. SQLite
        // usually gives a handle even when opening fails; without one, only the code can be put
        // into words.
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        Close();
        throw std::runtime_error("Cannot open the preference store " + _path + ": " + message);
    }
    // Another program reading the store (a second game, a tool, a test) holds its lock for a moment: wait for
    // it rather than fail the start or a save.
    sqlite3_busy_timeout(_db, BusyWaitMs);
    // A file we may not write is read through a connection that neither locks it nor needs its log files.
    const bool readOnly = sqlite3_db_readonly(_db, "main") == 1;
    if (readOnly) {
        Close();
        OpenUnchanging();
    }
    // The listener is looked up at each commit, so it may be set after the store is opened. SQLite
    // calls the hook while the commit is still under way, so a listener must not use this
    // connection.
    sqlite3_commit_hook(
        _db,
        [](void*) {
            if (_commitListener) {
                _commitListener();
            }
            return 0; // never turns the commit into a rollback
        },
        nullptr);
    try {
        if (!PassesQuickCheck(_db)) {
            Close();
            return false;
        }
        const Shape shape = ReadShape(_db);
        if (shape == Shape::Foreign) {
            Close();
            return false;
        }
        // The journal is chosen only after both checks, because write-ahead mode is recorded in
        // the file itself and a foreign file must stay unchanged.
        const int journal = readOnly ? SQLITE_READONLY : ChooseJournal();
        if (journal == SQLITE_READONLY) {
            KeepChangesInMemory();
        }
        // A full disk refuses the log now; the first commit it takes chooses it (see Flush).
        _journalReady = journal == SQLITE_OK || journal == SQLITE_READONLY;
        // This comes after KeepChangesInMemory, which replaces the connection: statements prepared
        // earlier would belong to the closed one.
        if (shape == Shape::Ours) {
            PrepareStatements(); // an empty file gets our table with its first commit
        }
        return true;
    } catch (const UnreadableStore&) {
        Close();
        return false;
    } catch (...) {
        // A failure that says nothing about the content, such as a store still locked after the
        // wait, is passed on, and the file keeps its name.
        Close();
        throw;
    }
}

void PreferenceStore::OpenUnchanging() {
    std::string uri = "file:";
    for (const char c : _path) {
        // These characters have a meaning of their own in a URI and would cut the path short or
        // change it. For '#', 0x23, the two halves are 2 and 3, so "a#b" becomes "a%23b".
        if (c == '%' || c == '?' || c == '#') {
            constexpr char hex[] = "0123456789abcdef";
            uri += {'%', hex[(c >> 4) & 0xf], hex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    const int code = sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        Close();
        throw std::runtime_error("Cannot read the read-only preference store " + _path + ": " + message);
    }
}

// The write-ahead log keeps every commit across a killed process, and with NORMAL sync a commit waits for no
// disk: the log is synced only when it is copied back into the store. A power cut may lose the latest commits
// but never tears the store.
int PreferenceStore::ChooseJournal() {
    if (sqlite3_db_readonly(_db, "main") == 1) {
        return SQLITE_READONLY;
    }
    // An in-memory store accepts this without an error and keeps its own journal mode.
    const int code = sqlite3_exec(_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    // The file may be writable while its folder is not, which shows only here. The mask accepts
    // the extended forms of the code as well.
    if ((code & 0xff) == SQLITE_READONLY) {
        return SQLITE_READONLY;
    }
    // The sync level belongs to the connection, not the file, so it is set at each opening.
    if (code == SQLITE_OK) {
        Run(_db, "PRAGMA synchronous = NORMAL");
    }
    return code;
}

// The preferences table must exist, as SQLite resolves names while preparing. The order follows
// the fields of Statements. If one fails, those already made are freed and _statements keeps its
// former value.
void PreferenceStore::PrepareStatements() {
    _statements = std::make_unique<Statements>(Statements{
        Prepare(_db, "SELECT kind, value FROM preferences WHERE key = ?1"),
        Prepare(_db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"),
        Prepare(_db, "DELETE FROM preferences WHERE key = ?1"),
        Prepare(_db, "DELETE FROM preferences"),
    });
}

// A store the game may read but not write (a read-only file, folder or disk): the player keeps playing on a
// copy in memory, and is told that nothing of this run will last.
void PreferenceStore::KeepChangesInMemory() {
    sqlite3* memory = nullptr;
    int code = sqlite3_open_v2(MemoryPath, &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(memory, "main", _db, "main");
        // A step of -1 copies all pages at once and ends with SQLITE_DONE, the only code accepted
        // as success below. When the backup cannot start, the reason is held by the destination
        // connection.
        code = copy != nullptr ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(memory);
        sqlite3_backup_finish(copy);
    }
    if (code != SQLITE_DONE) {
        const std::string message = memory != nullptr ? sqlite3_errmsg(memory) : sqlite3_errstr(code);
        sqlite3_close(memory);
        throw std::runtime_error("Cannot copy the read-only preference store " + _path +
                                 " into memory: " + message);
    }
    // The file's connection is given up only once the copy is complete; after a throw above, _db
    // is still the old one and TryOpen closes it.
    sqlite3_close(_db);
    _db = memory;
    _inMemoryOnly = true;
    Log::Warning("The preference store " + _path +
                 " cannot be written; this run's progress and settings are kept in memory only and will be "
                 "lost when the game ends");
}

void PreferenceStore::Close() noexcept {
    // The statements go first: sqlite3_close refuses a connection that still has some and leaves
    // it open.
    _statements.reset();
    sqlite3_close(_db);
    _db = nullptr;
}

std::optional<PreferenceValue> PreferenceStore::Lookup(const std::string& key) const {
    // The newest layer is asked first. A deletion is also an answer: if _unsaved sets a key and
    // _batch deletes it, Find returns a pointer to nullopt and the key is absent, without a look
    // at the older value.
    for (const PreferenceChanges* changes : {&_batch, &_unsaved}) {
        if (const std::optional<PreferenceValue>* staged = changes->Find(key)) {
            return *staged;
        }
    }
    // No statements means the database has no table yet, so no key can be there.
    return _statements ? ReadAny(_statements->get.get(), key) : std::nullopt;
}

void PreferenceStore::Stage(const std::string& key, std::optional<PreferenceValue> value) {
    // Inside a batch nothing is written until the outermost level ends. Outside one, the change
    // joins whatever an earlier refusal left in _unsaved, and all of it goes in one transaction.
    PreferenceChanges& changes = _batchDepth > 0 ? _batch : _unsaved;
    changes.values[key] = std::move(value);
    if (_batchDepth == 0) {
        Flush();
    }
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return ValueOf(Lookup(key), IntKind, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    // Each float fits a double exactly, so neither a stored value nor the default changes on the
    // way through.
    return static_cast<float>(ValueOf(Lookup(key), FloatKind, static_cast<double>(defaultValue)));
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return ValueOf(Lookup(key), StringKind, defaultValue);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Stage(key, PreferenceValue{IntKind, value});
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Stage(key, PreferenceValue{FloatKind, static_cast<double>(value)});
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Stage(key, PreferenceValue{StringKind, value});
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return Lookup(key).has_value();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    Stage(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    PreferenceChanges& changes = _batchDepth > 0 ? _batch : _unsaved;
    // Changes staged earlier in the same layer are dropped, and later sets gather on top of the
    // clearing: set a, delete all, set b leaves only b.
    changes.cleared = true;
    changes.values.clear();
    if (_batchDepth == 0) {
        Flush();
    }
}

void PreferenceStore::CopyValue(const std::string& key, const std::string& toKey) {
    // Lookup returns its own copy and sees staged changes, so a value set earlier in an open batch
    // can be copied. When it is absent, `toKey` keeps what it had.
    if (std::optional<PreferenceValue> value = Lookup(key)) {
        Stage(toKey, std::move(value));
    }
}

bool PreferenceStore::SaveUnsaved() {
    return Flush();
}

void PreferenceStore::BeginBatch() {
    // Only the outermost level starts afresh; an inner one must keep the sets and the failure mark
    // of the batch around it.
    if (_batchDepth == 0) {
        _batch = {};
        _batchFailed = false;
    }
    ++_batchDepth;
}

void PreferenceStore::EndBatch(bool commit) {
    --_batchDepth;
    // One failed level spoils the whole batch: if the inner of two ends with false, the depth goes
    // from 2 to 1 with the mark set, and the outer EndBatch(true) reaches 0 and throws.
    _batchFailed = _batchFailed || !commit;
    if (_batchDepth > 0) {
        return;
    }
    // _batch is emptied before either outcome, so that reads no longer see sets that are dropped
    // or handed on.
    PreferenceChanges sets = std::exchange(_batch, {});
    if (_batchFailed) {
        // Only a caller who asked for a commit is told by an exception. The other call comes from
        // the PreferenceBatch destructor, where a throw would end the program.
        if (commit) {
            throw std::runtime_error("Nothing of the batch was saved to the preference store " + _path +
                                     ": a part of it failed and was dropped");
        }
        return;
    }
    // The batch is laid over changes still waiting from before, and they are written together. A
    // refusal by the disk does not throw here: the sets stay in _unsaved.
    _unsaved.Take(std::move(sets));
    Flush();
}

bool PreferenceStore::Flush() {
    if (_unsaved.Empty() || _db == nullptr) {
        return _unsaved.Empty();
    }
    // Holds the reason of the last attempt made, for the message in KeepUnsaved.
    std::string why;
    // A small disk may be full of the store's own log: copying the log back into the store frees it.
    const bool written =
        TryWriteUnsaved(why) ||
        (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK &&
         TryWriteUnsaved(why));
    if (!written) {
        return KeepUnsaved(why);
    }
    // Forgotten only after a successful commit; until then this is the only copy of the changes.
    _unsaved = {};
    // The mark is taken back so that a later refusal is reported again.
    if (_toldUnsaved) {
        _toldUnsaved = false;
        Log::Info("The progress kept in memory is saved to " + _path + " now");
    }
    return true;
}

bool PreferenceStore::TryWriteUnsaved(std::string& why) {
    // The log is still to be chosen only when opening failed to do so for a reason other than a
    // read-only file. This happens before BEGIN, as the journal mode cannot be switched to the log
    // inside a transaction.
    if (!_journalReady) {
        const int journal = ChooseJournal();
        if (journal != SQLITE_OK) {
            why = sqlite3_errstr(journal);
            return false;
        }
        _journalReady = true;
    }
    // Noted before PrepareStatements can change it, so that the failure path knows whether the
    // table was made in this transaction.
    const bool hadTable = _statements != nullptr;
    try {
        // IMMEDIATE asks for the write lock at once, so a store busy elsewhere is waited for here
        // and not halfway through the changes.
        Run(_db, "BEGIN IMMEDIATE");
        if (!hadTable) {
            Run(_db, CreateTableSql);
            PrepareStatements();
        }
        WriteChanges(_unsaved);
        Run(_db, "COMMIT");
        return true;
    } catch (const std::exception&) {
        why = sqlite3_errmsg(_db); // "database or disk is full", before the rollback says anything else
        RollBack();
        if (!hadTable) {
            _statements.reset(); // the table went with the rollback
        }
        return false;
    }
}

void PreferenceStore::WriteChanges(const PreferenceChanges& changes) {
    if (changes.cleared) {
        // The clearing runs before the values, which were set after it and must survive.
        Query(_statements->deleteAll.get()).Step();
    }
    for (const auto& [key, value] : changes.values) {
        if (!value) {
            Query(_statements->deleteKey.get()).Bind(1, key).Step();
            continue;
        }
        // Made anew for each key, so that its end resets the shared statement before the next key
        // is bound.
        Query query(_statements->set.get());
        query.Bind(1, key).Bind(2, value->kind.c_str());
        // The type held by the variant picks the Bind overload. The value column has no declared
        // type, so SQLite stores each as it is bound: the string "12" stays text.
        std::visit([&query](const auto& v) { query.Bind(3, v); }, value->value);
        query.Step();
    }
}

bool PreferenceStore::KeepUnsaved(const std::string& why) {
    // Logged once until a write succeeds, however many sets are refused meanwhile. The false
    // returned below becomes Flush's own result.
    if (!_toldUnsaved) {
        _toldUnsaved = true;
        Log::Warning("Progress cannot be saved to " + _path + " (" + why +
                     "); the game plays on, keeps it in memory and saves it as soon as the disk takes it");
    }
    return false;
}

// SQLite may already have ended the transaction itself (a full disk, an I/O error).
void PreferenceStore::RollBack() noexcept {
    // Autocommit is 0 only inside a transaction. If BEGIN itself failed there is none, and a
    // ROLLBACK would only report an error.
    if (sqlite3_get_autocommit(_db) == 0 &&
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Cannot roll back a batch of the preference store " + _path + ": " + sqlite3_errmsg(_db));
    }
}

PreferenceBatch::PreferenceBatch(PreferenceStore& store) : _store(store) {
    _store.BeginBatch();
}

PreferenceBatch::~PreferenceBatch() {
    // A batch left without Commit, by an early return or an exception, ends its level as failed,
    // so the depth still comes back down.
    if (!_ended) {
        _store.EndBatch(false);
    }
}

void PreferenceBatch::Commit() {
    if (_ended) {
        throw InvalidOperationException("A preference batch is committed twice");
    }
    // Set before EndBatch, which may throw: otherwise the destructor would end the same level
    // again and take the depth from 0 to -1.
    _ended = true;
    _store.EndBatch(true);
}

fs::path PreferenceStore::DefaultPath() {
    const fs::path inDataHome = fs::path("clawline") / "preferences.sqlite3";
    // The XDG rules ignore a relative (or empty) data home.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / inDataHome;
    }
    // An empty HOME counts as unset, since it would give a path relative to the working directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / inDataHome;
    }
    throw std::runtime_error(
        "Neither XDG_DATA_HOME nor HOME is set, so there is no place for the preference store");
}

PreferenceStore& PreferenceStore::Current() {
    if (_current == nullptr) {
        throw InvalidOperationException("No preference store is set: the engine opens one at start-up (tests "
                                        "call PreferenceStore::SetCurrent)");
    }
    return *_current;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) noexcept {
    // Only the pointer is kept: the caller still owns the store, whose destructor clears the
    // pointer if it is still the current one.
    _current = store;
}

} // namespace clawline::engine
