/*
 * Parses saved text into a JSON tree and reads typed values out of it, with errors that tell where
 * the fault lies. ParseSaveJson feeds nlohmann's SAX events to DuplicateKeepingBuilder, which
 * assembles the tree. SaveNode then walks that tree: Find and the two operator[] step to a child
 * and extend its path, and the As methods check kind and range before converting. A node points at
 * the tree and the source string without owning them, so both must outlive it.
 */
#include "game/playerdata/SaveJson.hpp"

#include "engine/resources/JsonText.hpp"

#include <limits>
#include <vector>

namespace clawline::game {
namespace {

// Builds the document like nlohmann's own parser, except that a repeated member name is kept as a second
// member instead of overwriting the first.
class DuplicateKeepingBuilder final : public nlohmann::json_sax<SaveJson> {
public:
    explicit DuplicateKeepingBuilder(SaveJson& root) : _root(root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(SaveJson::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(SaveJson::object()); }
    bool key(string_t& name) override {
        _key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(SaveJson::array()); }
    bool end_array() override { return Close(); }
    // Keeps position and message for ParseSaveJson to report; returning false ends the parse
    // without an exception from here.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        _errorPosition = position;
        _error = error.what();
        return false;
    }

    std::size_t ErrorPosition() const noexcept { return _errorPosition; }
    const std::string& Error() const noexcept { return _error; }
    bool TooDeep() const noexcept { return _tooDeep; }

private:
    // Places a value in the innermost open container, or at the root when none is open, and
    // returns its address. That address is never null, so the scalar handlers return it as true,
    // which tells the parser to go on.
    SaveJson* Put(SaveJson value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        SaveJson& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // The ordered object's own insertion skips a name it already holds. Going to the
        // underlying vector appends without that check, which is what keeps both members.
        auto& members = static_cast<SaveJson::object_t::Container&>(parent.get_ref<SaveJson::object_t&>());
        members.emplace_back(std::move(_key), std::move(value));
        return &members.back().second;
    }
    // Refuses a container when MaxJsonDepth are already open. Returning false stops the parser
    // without a parse_error call, so _tooDeep is what tells ParseSaveJson the reason.
    bool Open(SaveJson container) {
        // Walking a deeper record later (dumping it for an error) would exhaust the stack.
        if (_open.size() >= static_cast<std::size_t>(engine::MaxJsonDepth)) {
            _tooDeep = true;
            return false;
        }
        // Only the innermost open container ever grows, so the pointers kept here stay valid.
        _open.push_back(Put(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    SaveJson& _root;
    // The containers begun but not yet ended, outermost first; the last one receives the next
    // value.
    std::vector<SaveJson*> _open;
    std::string _key;
    std::size_t _errorPosition = 0;
    std::string _error;
    bool _tooDeep = false;
};

// The value as JSON text for an error message, cut after 60 bytes so that a large array or object
// does not flood it.
std::string Shown(const SaveJson& value) {
    std::string text = value.dump();
    constexpr std::size_t limit = 60;
    return text.size() > limit ? text.substr(0, limit) + "..." : text;
}

} // namespace

SaveJson ParseSaveJson(std::string_view text, const std::string& source) {
    SaveJson root;
    DuplicateKeepingBuilder builder(root);
    if (!SaveJson::sax_parse(text, &builder)) {
        if (builder.TooDeep()) {
            throw SaveFormatException(source + ": nested deeper than " +
                                      std::to_string(engine::MaxJsonDepth) + " levels");
        }
        throw SaveFormatException(source + ": not JSON at character " +
                                  std::to_string(builder.ErrorPosition()) + " (" + builder.Error() + ")");
    }
    return root;
}

void SaveNode::Fail(const std::string& what) const {
    throw SaveFormatException(*_source + ": " + (_path.empty() ? "(the record)" : _path) + ": " + what);
}

void SaveNode::RequireObject() const {
    if (!_value->is_object()) {
        Fail("expected an object, got " + Shown(*_value));
    }
}

// Searches from the back so that the last of several equal names wins: a count saved as 3 and
// again as 5 reads as 5. A member holding null is still found; callers that allow null must test
// IsNull.
std::optional<SaveNode> SaveNode::Find(std::string_view key) const {
    RequireObject();
    const auto& members = _value->get_ref<const SaveJson::object_t&>();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->first == key) {
            return SaveNode(it->second, *_source, _path + (_path.empty() ? "" : ".") + std::string(key));
        }
    }
    return std::nullopt;
}

SaveNode SaveNode::operator[](std::string_view key) const {
    if (std::optional<SaveNode> member = Find(key)) {
        return *member;
    }
    Fail("missing field \"" + std::string(key) + "\"");
}

// Size rejects anything but an array first, and the bounds test is needed because nlohmann's const
// operator[] does not check the index.
SaveNode SaveNode::operator[](std::size_t index) const {
    if (index >= Size()) {
        Fail("missing element " + std::to_string(index));
    }
    return SaveNode((*_value)[index], *_source, _path + "[" + std::to_string(index) + "]");
}

std::size_t SaveNode::Size() const {
    if (!_value->is_array()) {
        Fail("expected an array, got " + Shown(*_value));
    }
    return _value->size();
}

// Accepts whole numbers that fit 32 bits. A number written with a fraction, even 3.0, is parsed as
// a float and refused.
std::int32_t SaveNode::AsInt() const {
    if (!_value->is_number_integer()) {
        Fail("expected a whole number, got " + Shown(*_value));
    }
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // int64 would turn into -1 and pass the range test below.
    if (_value->is_number_unsigned()) {
        const auto value = _value->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("number out of range: " + Shown(*_value));
        }
        return static_cast<std::int32_t>(value);
    }
    const auto value = _value->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        Fail("number out of range: " + Shown(*_value));
    }
    return static_cast<std::int32_t>(value);
}

std::uint64_t SaveNode::AsUInt64() const {
    // nlohmann reads non-negative whole numbers as unsigned, so a negative one is the only signed kind left.
    if (!_value->is_number_unsigned()) {
        Fail("expected a whole number of at least 0, got " + Shown(*_value));
    }
    return _value->get<std::uint64_t>();
}

// Strict on purpose of kind: the numbers 0 and 1 are refused, not converted.
bool SaveNode::AsBool() const {
    if (!_value->is_boolean()) {
        Fail("expected true or false, got " + Shown(*_value));
    }
    return _value->get<bool>();
}

std::string SaveNode::AsString() const {
    if (!_value->is_string()) {
        Fail("expected a string, got " + Shown(*_value));
    }
    return _value->get<std::string>();
}

} // namespace clawline::game
