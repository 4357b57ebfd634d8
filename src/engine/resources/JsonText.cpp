#include "engine/resources/JsonText.hpp"

namespace clawline::engine {
namespace {

struct TooDeep {};

} // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    using Json = nlohmann::json;
    // The depth the parser reports is that of the value being opened, counted from 0 at the top.
    const Json::parser_callback_t bound = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= MaxJsonDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return Json::parse(text, bound);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
    } catch (const Json::exception& failure) {
        error = failure.what();
    }
    return std::nullopt;
}

} // namespace clawline::engine
