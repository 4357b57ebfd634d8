#pragma once
// Reading authored JSON with errors a designer can act on: every failure names the file, the JSON path of the
// field and what was wrong ("assets/levels.json: _levelSpecifications[7].BallsToSpawn[3]: expected a
// string").
#include "engine/core/Errors.hpp"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace clawline::engine {

using Json = nlohmann::json;

class AssetNode {
public:
    // Reads and parses a file below the asset folder (`relativePath` like "GameSystemsConfig.json").
    static AssetNode ReadFile(const std::string& relativePath);
    // Wraps JSON that came from elsewhere; `fileName` is what errors name.
    static AssetNode FromJson(Json json, std::string fileName);

    // A required member; a missing one is an error.
    AssetNode operator[](std::string_view key) const;
    // An element of an array.
    AssetNode operator[](std::size_t index) const;
    bool Has(std::string_view key) const;
    bool IsArray() const { return _node->is_array(); }
    bool IsObject() const { return _node->is_object(); }
    std::size_t Size() const;

    template <typename T>
    T As() const;
    // A number that must lie in [low, high]; outside it fails naming the value and the range.
    template <typename T>
    T AsWithin(T low, T high) const;
    // The member's value, or the fallback when the member is absent (a present member of the wrong type
    // fails).
    template <typename T>
    T Get(std::string_view key, T fallback) const {
        return Has(key) ? (*this)[key].As<T>() : fallback;
    }

    const Json& Raw() const noexcept { return *_node; }
    const std::string& FileName() const noexcept { return *_fileName; }
    const std::string& PathInFile() const noexcept { return _path; }
    // Throws an AssetException that names this node.
    [[noreturn]] void Fail(const std::string& what) const;

    // The folder assets are read from (found by FindAssetDirectory unless set; empty when none was found).
    static std::filesystem::path AssetDirectory();
    static void SetAssetDirectory(std::filesystem::path directory);

private:
    AssetNode(std::shared_ptr<const Json> root, const Json* node, std::shared_ptr<const std::string> fileName,
              std::string path)
        : _root(std::move(root)), _node(node), _fileName(std::move(fileName)), _path(std::move(path)) {}

    std::shared_ptr<const Json> _root;
    const Json* _node;
    std::shared_ptr<const std::string> _fileName;
    std::string _path;
};

template <>
bool AssetNode::As<bool>() const;
template <>
int AssetNode::As<int>() const;
template <>
float AssetNode::As<float>() const;
template <>
double AssetNode::As<double>() const;
template <>
std::string AssetNode::As<std::string>() const;
template <>
int AssetNode::AsWithin<int>(int low, int high) const;
template <>
float AssetNode::AsWithin<float>(float low, float high) const;
template <>
double AssetNode::AsWithin<double>(double low, double high) const;
// Vectors and colours are arrays of numbers: [x, y], [x, y, z], [r, g, b, a].
template <>
glm::vec2 AssetNode::As<glm::vec2>() const;
template <>
glm::vec3 AssetNode::As<glm::vec3>() const;
template <>
glm::vec4 AssetNode::As<glm::vec4>() const;

} // namespace clawline::engine
