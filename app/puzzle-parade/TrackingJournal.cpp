/*
 * Records what the tracking queue takes and stores as lines of JSON in a file. Attach opens the
 * file and hands the tracking manager two callbacks that share the one stream.
 */
#include "app/puzzle-parade/TrackingJournal.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace App {

// Call this once the TrackingManager instance exists, since it is used here without a test.
void TrackingJournal::Attach(const std::filesystem::path& file) {
    // The callbacks share ownership of the stream, which keeps it open after Attach returns.
    // Append mode keeps lines from earlier runs.
    auto out = std::make_shared<std::ofstream>(file, std::ios::app);
    if (!*out) {
        Engine::Log::Error("the tracking journal cannot be opened: nothing is journalled", file.string());
        return;
    }
    // std::endl flushes after each line, so lines already written survive when the process is
    // killed.
    const auto write = [out](const nlohmann::ordered_json& line) { *out << line.dump() << std::endl; };
    Kavora::SDK::TrackingManager::QueueObserver observer;
    observer.queued = [write](const Kavora::SDK::TrackingEvent& event) {
        write({{"queued", event.ToJson()}});
    };
    observer.stored = [write](const std::vector<Kavora::SDK::TrackingEvent>& events) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Kavora::SDK::TrackingEvent& event : events) {
            list.push_back(event.ToJson());
        }
        write({{"stored", list}});
    };
    Kavora::SDK::TrackingManager::Instance()->ObserveQueue(std::move(observer));
}

}  // namespace App
