// The backend's JSON answers and the records read from JSON, against arbitrary text: the answer
// of the configuration request and the configuration file, the authentication answer, the
// cross-promotion answer (also what "promo_save_v2" keeps of it) and the built-in promotion, and
// event records. Each must read or throw JsonError; what reads must keep its properties: a
// configuration and events survive their stored binary form, a promotion its JSON form, an
// authentication leaves a usable id or none.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/net/ScriptedTransport.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorld.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoData.h"
#include "game/ads/CrossPromoResponse.h"
#include "game/ads/StoreLink.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/ResponseData.h"
#include "game/sdk/SaveString.h"
#include "game/sdk/json/JsonError.h"
#include "game/sdk/json/JsonHelper.h"
#include "game/sdk/json/JsonText.h"
#include "game/sdk/nrbf/NrbfError.h"
#include "game/sdk/tracking/TrackingEvent.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"

namespace {

using Fuzz::Require;
using Kavora::JsonError;

// The base goes into the game's settings and the whole URL is what the scripted answer is filed
// under. The second must stay the first plus the "player/auth" set in AuthenticationAnswer, or the
// request would not meet its answer.
constexpr const char* kBase = "https://backend.fuzz/";
constexpr const char* kAuthUrl = "https://backend.fuzz/player/auth";

// Built at the first call and kept until the process exits, so inputs share one world and its
// stored data.
Fuzz::FuzzWorld& TheWorld() {
    static Fuzz::FuzzWorld world;
    return world;
}

// Encodes the record and decodes the result. An Nrbf::Error on the way is a broken property here,
// not a refused input, since the bytes come from the game's own writer; other exceptions pass
// through and end the run.
template <class Record>
void RequireStoredCopyReadsBack(const Record& record, std::string_view what) {
    std::optional<Record> read;
    try {
        read = Kavora::Nrbf::Decode<Record>(Kavora::Nrbf::Encode(record));
    } catch (const Kavora::Nrbf::Error&) {
        Require(false, what);
    }
    Require(read == record, what);
}

// The value is thrown away: the only demand is that the text reads or throws JsonError.
void ConfigurationAnswer(std::string_view text) {
    try {
        (void)Kavora::ResponseData::FromJsonText(text);
    } catch (const JsonError&) {
    }
}

void ConfigurationFile(std::string_view text) {
    std::optional<Kavora::GameConfig> config;
    try {
        config = Kavora::GameConfig::FromJsonText(text);
    } catch (const JsonError&) {
        // Text that is refused has nothing to store, so the check ends here; past this point the
        // optional holds a value.
        return;
    }
    RequireStoredCopyReadsBack(*config, "a configuration that reads from JSON reads back from save.bin");
}

// Strings the JSON form writes as "" when they are none.
Kavora::SDK::TrackingEvent AsSent(Kavora::SDK::TrackingEvent event) {
    // Works on its own copy and changes only optional strings: an event with no value comes out
    // with "", while numbers and plain strings stay. Without this, an event with a none in it
    // would differ from its own JSON read back.
    Kavora::SDK::TrackingEvent::VisitMembers(event, [](std::string_view, auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::optional<std::string>>) {
            member = member.value_or("");
        }
    });
    return event;
}

void EventRecord(std::string_view text) {
    std::optional<Kavora::SDK::TrackingEvent> event;
    try {
        event = Kavora::SDK::TrackingEvent::FromJsonText(text);
    } catch (const JsonError&) {
        return;
    }
    // Wrapped in a list of one, because the stored form being checked is that of an event list.
    RequireStoredCopyReadsBack(std::vector{*event},
                               "an event that reads from JSON reads back from tracking.bin");
    std::optional<Kavora::SDK::TrackingEvent> again;
    try {
        // A JsonError leaves the optional empty, and an empty one never equals an event, so the
        // check below fails for a throw as well as for a difference.
        again = Kavora::SDK::TrackingEvent::FromJsonText(event->ToJsonText());
    } catch (const JsonError&) {
    }
    Require(again == AsSent(*event), "an event reads back from the JSON it is sent as");
}

void Promotion(const Kavora::CrossPromoResponse& response) {
    (void)Kavora::CrossPromoData::ParseCellSize(response.resolution);
    const std::optional<std::string> store =
        Kavora::StoreLink::StoreUrl(response.bundleId, response.campaignId);
    // No link at all is accepted; only a link that is given must start this way.
    Require(!store || store->starts_with("market://details?id="), "a store link is a store page");
    std::optional<Kavora::CrossPromoResponse> again;
    try {
        again = Kavora::CrossPromoResponse::FromJsonText(Kavora::JsonText::Dump(response.ToJson()));
    } catch (const JsonError&) {
    }
    Require(again == response, "a promotion reads back from its JSON");
}

using Promotions = std::vector<Kavora::CrossPromoResponse>;

void CrossPromotionAnswer(std::string_view text) {
    // The answer, and the stored copy of it, is read only up to the answer's size limit.
    if (text.size() <= Kavora::CrossPromo::kMaximumAnswerBytes) {
        try {
            const auto responses = Kavora::JsonHelper::getJsonArray<Kavora::CrossPromoResponse>(text);
            // An answer that reads as none counts as an empty list, so the loop has nothing to
            // check.
            for (const Kavora::CrossPromoResponse& response : responses.value_or(Promotions())) {
                Promotion(response);
            }
        } catch (const JsonError&) {
        }
    }
    // The same text is also tried as a single promotion, outside the size limit, which belongs to
    // the answer alone.
    try {
        Promotion(Kavora::CrossPromoResponse::FromJsonText(text));
    } catch (const JsonError&) {
    }
}

void AuthenticationAnswer(std::string_view text) {
    Fuzz::FuzzWorld& fuzz = TheWorld();
    Kavora::GameInfo gameInfo;
    gameInfo.apiURL = Engine::Base64::Encode(kBase);
    gameInfo.playerAuthAPI = "player/auth";
    gameInfo.kavoraToken = "fuzz-token";
    // The fresh transport drops the last input's answer and recorded requests. It must be in place
    // before the task starts, as the task asks it for the answer.
    fuzz.ResetNetwork().SetAnswer(kAuthUrl, Engine::ScriptedTransport::Answer::Text(200, text));

    Kavora::DeviceInfo& device = Kavora::DeviceInfo::Instance();
    std::optional<std::string> answered;
    // The callback writes to a local by reference, so the task has to call it before this function
    // returns; the check after the loop aborts if it has not.
    fuzz.World().StartTask(
        device.RequestingKVUID(gameInfo, [&](std::string id) { answered = std::move(id); }));
    // Runs at most five frames and stops at the one that brings the id, so a request that never
    // ends becomes a finding and not a hang.
    for (int frame = 0; frame < 5 && !answered; ++frame) {
        fuzz.Step();
    }
    Require(answered.has_value(), "an authentication ends");
    // Empty means that no id was kept. Only a non-empty id is compared with storage below, so what
    // an empty one leaves there is not checked.
    Require(answered->empty() || Kavora::DeviceInfo::IsUsableId(*answered),
            "an authentication keeps only a usable id");
    if (!answered->empty()) {
        Require(Kavora::OfflineData::GetString(Kavora::SaveString::KVUID) == *answered,
                "the id kept is the id stored");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::TextOf(data, size);
    // Every reader gets the whole input. A refusal in one does not stop the next, as each catches
    // its own JsonError.
    ConfigurationAnswer(text);
    ConfigurationFile(text);
    EventRecord(text);
    CrossPromotionAnswer(text);
    AuthenticationAnswer(text);
    return 0;
}
