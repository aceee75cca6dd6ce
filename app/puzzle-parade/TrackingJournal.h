#pragma once

#include <filesystem>

namespace App {

// --tracking-journal: appends to a file, one line of JSON each, every event the tracking queue
// takes ({"queued":EVENT}) and every store of "tracking.bin" ({"stored":[EVENT,...]}, the list the
// file then holds), each line written through at once so that a killed run leaves whole lines.
// Tests compare it with what the backend received and with the file.
class TrackingJournal {
public:
    // Attaches to the game's tracking queue (made if it does not exist yet). A file that cannot
    // be opened is logged and journals nothing; the game plays on.
    static void Attach(const std::filesystem::path& file);
};

}  // namespace App
