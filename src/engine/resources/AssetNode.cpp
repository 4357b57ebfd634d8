/*
 * Reads JSON asset files and gives out checked views into them. ReadFile loads and parses a file
 * and passes it to FromJson, which puts the document under shared ownership; operator[] then makes
 * child nodes that share the document and file name and carry a longer path. As and AsWithin turn
 * a node into a value. A failed check throws an AssetException through Fail, which names the file
 * and the path, so a caller gets a value of the right kind or an exception.
 */
#include "engine/resources/AssetNode.hpp"

#include "engine/resources/AssetLocation.hpp"
#include "engine/resources/JsonText.hpp"

#include <fstream>
#include <sstream>

namespace clawline::engine {
namespace {

struct AssetFolder {
    std::filesystem::path directory;
    std::string looked; // where it was looked for, for the error when nothing is found
};

// The search runs once, at the first call, and its result is kept, so a later change of the
// environment has no effect. SetAssetDirectory also comes through here and overwrites what was
// found.
AssetFolder& Folder() {
    static AssetFolder folder = [] {
        AssetFolder found;
        found.directory = FindAssetDirectory(ProgramAssetSearch(), found.looked);
        return found;
    }();
    return folder;
}

// Keeps error messages short: over 40 characters, the first 37 and three dots remain.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

} // namespace

std::filesystem::path AssetNode::AssetDirectory() {
    return Folder().directory;
}
void AssetNode::SetAssetDirectory(std::filesystem::path directory) {
    // Must come before the next line, which moves the path away.
    Folder().looked = directory.string();
    Folder().directory = std::move(directory);
}

AssetNode AssetNode::ReadFile(const std::string& relativePath) {
    const std::string shownName = "assets/" + relativePath;
    if (AssetDirectory().empty()) {
        throw AssetException(shownName + ": no asset folder found (looked in " + Folder().looked +
                             "; name one with --assets DIR or CLAWLINE_ASSETS)");
    }
    std::ifstream file(AssetDirectory() / relativePath);
    if (!file) {
        throw AssetException(shownName + ": cannot be opened (looked in " + AssetDirectory().string() + ")");
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<Json> parsed = ParseJsonText(text.str(), error);
    if (!parsed) {
        throw AssetException(shownName + ": is not valid JSON: " + error);
    }
    return FromJson(std::move(*parsed), shownName);
}

AssetNode AssetNode::FromJson(Json json, std::string fileName) {
    auto root = std::make_shared<const Json>(std::move(json));
    // Taken before root is moved below. Moving the shared_ptr leaves the Json where it is, so the
    // pointer stays good for as long as a node shares the root.
    const Json* node = root.get();
    return AssetNode(std::move(root), node, std::make_shared<const std::string>(std::move(fileName)), "");
}

void AssetNode::Fail(const std::string& what) const {
    throw AssetException(*_fileName + ": " + (_path.empty() ? "(top level)" : _path) + ": " + what);
}

AssetNode AssetNode::operator[](std::string_view key) const {
    if (!_node->is_object()) {
        Fail("expected an object with the field \"" + std::string(key) + "\", got " + Shown(*_node));
    }
    const std::string childPath = _path.empty() ? std::string(key) : _path + "." + std::string(key);
    auto it = _node->find(key);
    if (it == _node->end()) {
        // Fails through a temporary node that carries the child's path, so the message names the
        // field that is absent: key "b" under "a" reads "a.b: missing field".
        AssetNode(_root, _node, _fileName, childPath).Fail("missing field");
    }
    return AssetNode(_root, &*it, _fileName, childPath);
}

AssetNode AssetNode::operator[](std::size_t index) const {
    if (!_node->is_array()) {
        Fail("expected an array, got " + Shown(*_node));
    }
    // Element 2 of "claws" becomes "claws[2]", and of a top-level array "[2]".
    const std::string childPath = _path + "[" + std::to_string(index) + "]";
    if (index >= _node->size()) {
        AssetNode(_root, _node, _fileName, childPath).Fail("missing element");
    }
    return AssetNode(_root, &(*_node)[index], _fileName, childPath);
}

// False for a node that is not an object, where operator[] would throw.
bool AssetNode::Has(std::string_view key) const {
    return _node->is_object() && _node->contains(key);
}

std::size_t AssetNode::Size() const {
    if (!_node->is_array() && !_node->is_object()) {
        Fail("expected an array, got " + Shown(*_node));
    }
    return _node->size();
}

template <>
bool AssetNode::As<bool>() const {
    if (!_node->is_boolean()) {
        Fail("expected true or false, got " + Shown(*_node));
    }
    return _node->get<bool>();
}

template <>
int AssetNode::As<int>() const {
    // A number stored as floating point is refused here even when it is whole, such as 3.0.
    if (!_node->is_number_integer()) {
        Fail("expected a whole number, got " + Shown(*_node));
    }
    // A huge unsigned number would wrap when read as signed.
    const bool huge = _node->is_number_unsigned() && _node->get<unsigned long long>() > INT32_MAX;
    // INT64_MAX stands for any unsigned value above INT32_MAX and is sure to fail the check below.
    // 3000000000 goes that way, -3000000000 is read as it is, and both are reported as out of
    // range.
    const auto value = huge ? INT64_MAX : _node->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) {
        Fail("number out of range: " + Shown(*_node));
    }
    return static_cast<int>(value);
}

template <>
double AssetNode::As<double>() const {
    if (!_node->is_number()) {
        Fail("expected a number, got " + Shown(*_node));
    }
    return _node->get<double>();
}

template <>
float AssetNode::As<float>() const {
    return static_cast<float>(As<double>());
}

template <>
std::string AssetNode::As<std::string>() const {
    if (!_node->is_string()) {
        Fail("expected a string, got " + Shown(*_node));
    }
    return _node->get<std::string>();
}

namespace {
template <typename T>
std::string ShownNumber(T value) {
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream text;
    text << value;
    return text.str();
}
template <typename T>
T Within(const AssetNode& node, T value, T low, T high) {
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // rejected too.
    if (!(value >= low && value <= high)) {
        node.Fail(Shown(node.Raw()) + " is out of range; expected " + ShownNumber(low) + " to " +
                  ShownNumber(high));
    }
    return value;
}
} // namespace

template <>
int AssetNode::AsWithin<int>(int low, int high) const {
    if (_node->is_number() && !_node->is_number_integer()) {
        Fail("expected a whole number, got " + Shown(*_node));
    }
    if (_node->is_number_integer()) {
        // Beyond int itself is out of range too, and says so with the range.
        const bool huge = _node->is_number_unsigned() && _node->get<unsigned long long>() > INT32_MAX;
        const auto value = huge ? INT64_MAX : _node->get<long long>();
        // Compared as long long, before narrowing. Both limits are ints, so a value that passes
        // fits the cast below.
        Within<long long>(*this, value, low, high);
        return static_cast<int>(value);
    }
    // Reached only when the node is not a number, so As<int> throws its wrong-kind error here.
    return As<int>();
}
template <>
double AssetNode::AsWithin<double>(double low, double high) const {
    return Within(*this, As<double>(), low, high);
}
template <>
float AssetNode::AsWithin<float>(float low, float high) const {
    // The range is checked in double, before rounding: with a high of 1, 1.00000001 is rejected
    // although it would round to 1 as a float.
    return static_cast<float>(AsWithin<double>(low, high));
}

namespace {
// The length must match exactly, so three numbers for a vec2 fail instead of losing the last.
// Elements are read through operator[], so a bad one is reported with its index.
template <int N>
glm::vec<N, float> ReadVector(const AssetNode& node) {
    if (!node.IsArray() || node.Size() != N) {
        node.Fail("expected an array of " + std::to_string(N) + " numbers, got " + Shown(node.Raw()));
    }
    glm::vec<N, float> value;
    for (int i = 0; i < N; ++i) {
        value[i] = node[static_cast<std::size_t>(i)].As<float>();
    }
    return value;
}
} // namespace

template <>
glm::vec2 AssetNode::As<glm::vec2>() const {
    return ReadVector<2>(*this);
}
template <>
glm::vec3 AssetNode::As<glm::vec3>() const {
    return ReadVector<3>(*this);
}
template <>
glm::vec4 AssetNode::As<glm::vec4>() const {
    return ReadVector<4>(*this);
}

} // namespace clawline::engine
