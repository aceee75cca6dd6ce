/*
 * Turns the answer's JSON text into a record in one pass: the text is parsed, then the member is
 * read into an optional, which supplies the fallback.
 */
#include "game/sdk/ResponseData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "game/sdk/json/JsonMembers.h"
#include "game/sdk/json/JsonText.h"

namespace Kavora {

ResponseData ResponseData::FromJsonText(std::string_view text) {
    const nlohmann::ordered_json json = JsonText::Parse(text);
    const JsonMembers members(json, "ResponseData");
    std::optional<std::string> message;
    members.Read("message", message);
    return ResponseData{message.value_or("")};
}

}  // namespace Kavora
