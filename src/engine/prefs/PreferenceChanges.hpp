#pragma once
// Sets not yet on disk: those of an open batch, and those a full or failing disk could not take, which are
// read back as saved and written with the next commit that succeeds.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace clawline::engine {

struct PreferenceValue {
    std::string kind; // "int", "float" or "string"
    std::variant<int, double, std::string> value;
};

struct PreferenceChanges {
    bool cleared = false; // every key deleted before `values` apply
    // A key's new value, or nullopt where it was deleted.
    std::map<std::string, std::optional<PreferenceValue>> values;

    bool Empty() const noexcept { return !cleared && values.empty(); }

    // What the changes say of `key`: nullptr when they say nothing, else the value or nullopt (deleted).
    const std::optional<PreferenceValue>* Find(const std::string& key) const {
        static const std::optional<PreferenceValue> deleted;
        const auto found = values.find(key);
        if (found != values.end()) {
            return &found->second;
        }
        return cleared ? &deleted : nullptr;
    }

    // Lays later changes over these.
    void Take(PreferenceChanges later) {
        if (later.cleared) {
            *this = std::move(later);
            return;
        }
        for (auto& [key, value] : later.values) {
            values[key] = std::move(value);
        }
    }
};

} // namespace clawline::engine
