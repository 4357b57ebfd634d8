#pragma once
// The error kinds the game raises. Each carries a fixed English message; only the system host and the frame
// loop catch them.
#include <stdexcept>
#include <string>

namespace clawline::engine {

// A bad argument; `ParamName` names it when the thrower knows it.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// A required argument that was not given.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

class KeyNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(
        const std::string& message = "The method or operation is not implemented.")
        : std::logic_error(message) {}
};

class IndexOutOfRangeException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A bad authored asset: the message names the file, the JSON path of the field and what was wrong.
class AssetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace clawline::engine
