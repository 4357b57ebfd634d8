#pragma once
// What a caller hands a frame when opening it; the key names the frame the parameters are for.
#include <memory>
#include <string>

namespace clawline::game {

class TarqFrameParameterBase {
public:
    virtual ~TarqFrameParameterBase() = default;
    virtual std::string FrameKey() const = 0;
};

using FrameParameters = std::shared_ptr<TarqFrameParameterBase>;

} // namespace clawline::game
