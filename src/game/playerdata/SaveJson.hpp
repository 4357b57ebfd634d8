#pragma once
// The JSON of saved data. Members keep the order they were written in, and reading keeps a member name that
// occurs twice (hand-edited saves): a repeated money entry adds up, any other repeated field takes its last
// value. Reading errors name the source and the JSON path of the bad value ("saved PlayerData:
// inventory._currencies.Money: expected a whole number, got \"lots\"").
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace clawline::game {

using SaveJson = nlohmann::ordered_json;

// Saved data that cannot be read.
class SaveFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses saved JSON text; malformed text throws SaveFormatException naming the source and the position.
SaveJson ParseSaveJson(std::string_view text, const std::string& source);

// A value inside parsed saved JSON, with the path that errors name.
class SaveNode {
public:
    SaveNode(const SaveJson& value, const std::string& source) : _value(&value), _source(&source) {}

    // The member (its last occurrence); a missing member, or a value that is not an object, fails.
    SaveNode operator[](std::string_view key) const;
    // The member when it is present.
    std::optional<SaveNode> Find(std::string_view key) const;
    // An element of an array.
    SaveNode operator[](std::size_t index) const;
    // The number of elements; a value that is not an array fails.
    std::size_t Size() const;
    bool IsNull() const noexcept { return _value->is_null(); }

    std::int32_t AsInt() const;
    std::uint64_t AsUInt64() const;
    bool AsBool() const;
    std::string AsString() const;

    // Calls visit(name, value) for every member in written order, repeated names included; a value that is
    // not an object fails.
    template <typename Visit>
    void ForEachMember(Visit visit) const {
        RequireObject();
        for (const auto& [name, value] : _value->items()) {
            visit(name, SaveNode(value, *_source, _path + (_path.empty() ? "" : ".") + name));
        }
    }

    const SaveJson& Raw() const noexcept { return *_value; }
    // Throws SaveFormatException naming this value.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    SaveNode(const SaveJson& value, const std::string& source, std::string path)
        : _value(&value), _source(&source), _path(std::move(path)) {}
    void RequireObject() const;

    const SaveJson* _value;
    const std::string* _source;
    std::string _path;
};

} // namespace clawline::game
