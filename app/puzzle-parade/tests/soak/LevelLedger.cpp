/*
 * Follows the levels and purchases of one data folder from run to run and reports whatever
 * contradicts an earlier run or the stored files. Add sorts a run's output lines into purchases
 * and levels, checks each level against the sets kept so far, and then takes over the new state.
 * The runs must be added in the order they were made.
 */
#include "app/puzzle-parade/tests/soak/LevelLedger.h"

#include <algorithm>
#include <regex>

namespace App::Testing {

std::optional<LevelLedger::Line> LevelLedger::Read(const std::string& line) {
    // The whole line has to match, so a half-written one is refused. "level 2 L2 won 300 frames 15
    // coins" gives the number 2, the id "L2" and won.
    static const std::regex pattern("level ([0-9]+) (\\S+) (won|lost) [0-9]+ frames [0-9]+ coins");
    std::smatch match;
    if (!std::regex_match(line, match, pattern)) {
        return std::nullopt;
    }
    return Line{std::stoi(match[1].str()), match[2].str(), match[3].str() == "won"};
}

std::optional<std::string> LevelLedger::ReadPurchase(const std::string& line) {
    static const std::regex pattern("bought (\\S+) [0-9]+ coins");
    std::smatch match;
    return std::regex_match(line, match, pattern) ? std::optional(match[1].str()) : std::nullopt;
}

void LevelLedger::CheckPurchases(const std::vector<std::string>& bought, const Owned& owned,
                                 std::vector<std::string>& problems) {
    for (const std::string& item : bought) {
        // insert tells whether the item was new; `bought_` spans all runs, so this finds a second
        // sale in the same run as well as in a later one.
        if (!bought_.insert(item).second) {
            problems.push_back("the store sold " + item + " again, though it was bought before");
        }
    }
    // Goes over the purchases of all runs, not just this one, so an item lost later is noticed
    // too.
    for (const std::string& item : bought_) {
        if (!owned(item)) {
            problems.push_back(item + " was bought, but the stored settings do not own it");
        }
    }
}

std::vector<std::string> LevelLedger::Add(const std::vector<std::string>& lines,
                                          const std::set<LevelHash>& completed, const Owned& owned,
                                          bool toTheEnd) {
    std::vector<std::string> problems;
    std::set<LevelHash> played;
    std::vector<std::string> bought;
    for (const std::string& text : lines) {
        // The closing line is no level; its text matters only for a run to the end, checked below.
        if (text.starts_with("ended on ")) {
            continue;
        }
        if (const std::optional<std::string> item = ReadPurchase(text)) {
            bought.push_back(*item);
            continue;
        }
        const std::optional<Line> line = Read(text);
        if (!line) {
            problems.push_back("an autoplay line that is no level's: \"" + text + "\"");
            continue;
        }
        const LevelHash hash = LevelHash::Of(line->id);
        if (!line->won) {
            problems.push_back("the autoplay lost a level: \"" + text + "\"");
        }
        // `completed_` still holds the state after the previous run here; it is replaced after the
        // loop.
        if (completed_.contains(hash)) {
            problems.push_back("level " + line->id + " is played again, though an earlier run completed it");
        }
        if (!played.insert(hash).second) {
            problems.push_back("level " + line->id + " is played twice in one run");
        }
        if (line->won && !completed.contains(hash)) {
            problems.push_back("level " + line->id + " was won, but \"game.bin\" does not hold it");
        }
        // The number must grow strictly, across runs too: after level 4, another 4 or a 3 is
        // reported, while 5 or 7 is fine.
        if (line->number <= lastNumber_) {
            problems.push_back("the play position went back: \"" + text + "\" after level " +
                               std::to_string(lastNumber_));
        }
        lastNumber_ = line->number;
    }
    for (const LevelHash& hash : completed_) {
        if (!completed.contains(hash)) {
            problems.push_back("\"game.bin\" lost a level an earlier run completed");
        }
    }
    // Replaced even after a loss, so a lost level is reported for one run and not again for each
    // later one.
    completed_ = completed;
    CheckPurchases(bought, owned, problems);
    if (toTheEnd) {
        // The test for no lines comes first, since back() needs at least one.
        if (lines.empty() || lines.back() != "ended on ComingSoon") {
            problems.push_back("the run to the end did not end on ComingSoon: \"" +
                               (lines.empty() ? std::string() : lines.back()) + "\"");
        }
        for (const std::string& level : levels_) {
            if (!completed_.contains(LevelHash::Of(level))) {
                problems.push_back("level " + level + " is not completed at the end");
            }
        }
    }
    return problems;
}

}  // namespace App::Testing
