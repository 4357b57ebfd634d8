#pragma once
// The failure of a configuration lookup: the authored data has no entry for the key.
#include <stdexcept>
#include <string>

namespace clawline::game {

class NoDataException : public std::runtime_error {
public:
    NoDataException(const std::string& key, const std::string& collectionName)
        : std::runtime_error("No entry found for " + key + " in " + collectionName) {}
    NoDataException(int key, const std::string& collectionName)
        : NoDataException(std::to_string(key), collectionName) {}
};

} // namespace clawline::game
