/*
 * Turns a JSON text into AdSettings and rejects the whole text at the first bad member. Parse
 * starts from a default AdSettings and lets ReadAll walk the root object through a Reader, which
 * hands each nested object to a further Reader. A member that is absent leaves its default in
 * place, while one of the wrong type or out of range stops the walk with an error naming its path.
 * Each Reader remembers the names it was asked for, so whatever is left over in the object can be
 * listed as unknown once the reads are done.
 */
#include "platform/desktop/AdSettings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/desktop/SettingsFile.h"

namespace Desktop {
namespace {

using Json = nlohmann::json;
using Engine::AdErrorCode;
using Engine::AdFormat;

// Longer than any ad or wait the stand-in should make anyone sit through.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;

// The codes whose texts "failureTexts" may set. A code left out of this list would have its member
// reported as unknown and keep its default text.
constexpr std::array kErrorCodes = {AdErrorCode::NoFill,         AdErrorCode::NetworkError,
                                    AdErrorCode::NotInitialized, AdErrorCode::NotReady,
                                    AdErrorCode::PlaybackError,  AdErrorCode::Internal};

// Reads the members of one JSON object into settings, naming each member by its path from the
// file's root ("impression.revenue.banner") in errors and in the list of unknown members.
class Reader {
public:
    // Keeps a reference to the object and the pointer to the list, so both must outlive the
    // reader. An empty path marks the root.
    Reader(const Json& object, std::string path, std::vector<std::string>* unknown)
        : object_(object), path_(std::move(path)), unknown_(unknown) {}

    const std::string& Error() const { return error_; }

    // Returns true for an absent member too and leaves `into` as it was; false means an error is
    // set. The other reads follow the same rule, which lets callers chain them with && over
    // settings that already hold their defaults.
    bool Number(const char* name, double least, double most, double& into) {
        const Json* member = Find(name);
        if (member == nullptr) {
            return true;
        }
        if (!member->is_number()) {
            return Fail(name, "is not a number");
        }
        return InRange(name, member->get<double>(), least, most, into);
    }

    bool Seed(const char* name, std::uint64_t& into) {
        const Json* member = Find(name);
        if (member == nullptr) {
            return true;
        }
        // The JSON library stores a whole number without a minus sign as unsigned, so -1 and 1.0
        // both fail here. So does a number too large for 64 bits, which it stores as floating
        // point.
        if (!member->is_number_unsigned()) {
            return Fail(name, "is not a whole number of at least 0");
        }
        into = member->get<std::uint64_t>();
        return true;
    }

    // A number, or a list of two: [least, most].
    bool Range(const char* name, double most, double& least, double& greatest) {
        const Json* member = Find(name);
        if (member == nullptr) {
            return true;
        }
        if (member->is_number()) {
            double value = 0.0;
            if (!InRange(name, member->get<double>(), 0.0, most, value)) {
                return false;
            }
            // One number fixes both bounds: 1.5 gives least 1.5 and greatest 1.5, so there is
            // nothing left to draw between.
            least = greatest = value;
            return true;
        }
        if (!member->is_array() || member->size() != 2 || !(*member)[0].is_number() ||
            !(*member)[1].is_number()) {
            return Fail(name, "is neither a number nor a list of two numbers");
        }
        // The bounds go through locals so that the settings change only when both pass. [1, 3]
        // gives 1 and 3, [2, 2] is allowed, and [3, 1] fails below.
        double low = 0.0;
        double high = 0.0;
        if (!InRange(name, (*member)[0].get<double>(), 0.0, most, low) ||
            !InRange(name, (*member)[1].get<double>(), 0.0, most, high)) {
            return false;
        }
        if (high < low) {
            return Fail(name, "has its larger bound first");
        }
        least = low;
        greatest = high;
        return true;
    }

    bool Text(const char* name, std::string& into) {
        const Json* member = Find(name);
        if (member == nullptr) {
            return true;
        }
        if (!member->is_string()) {
            return Fail(name, "is not a string");
        }
        into = member->get<std::string>();
        return true;
    }

    bool Channel(const char* name, Engine::ImpressionChannel& into) {
        const Json* member = Find(name);
        if (member == nullptr) {
            return true;
        }
        // get_ptr gives null when the member holds another type, so this is the type check and the
        // access in one, without copying the string.
        const std::string* text = member->get_ptr<const std::string*>();
        if (text == nullptr) {
            return Fail(name, "is not a string");
        }
        if (*text == "main") {
            into = Engine::ImpressionChannel::MainThread;
        } else if (*text == "worker") {
            into = Engine::ImpressionChannel::WorkerThread;
        } else {
            return Fail(name, "is neither \"main\" nor \"worker\"");
        }
        return true;
    }

    // A nested object read by `read`, which gets a reader of it.
    template <class ReadObject>
    bool Object(const char* name, ReadObject read) {
        const Json* member = Find(name);
        if (member == nullptr) {
            return true;
        }
        if (!member->is_object()) {
            return Fail(name, "is not an object");
        }
        // The nested reader shares the list of unknown members and carries the longer path, so
        // what it reports is already named from the root.
        Reader nested(*member, PathOf(name), unknown_);
        if (!read(nested)) {
            // The nested reader goes away on return, so its error moves up one level here. It
            // holds the full path already and needs no prefix.
            error_ = nested.error_;
            return false;
        }
        return true;
    }

    // Reports the members no Find asked for.
    void CollectUnknown() const {
        if (unknown_ == nullptr) {
            return;
        }
        for (const auto& [name, value] : object_.items()) {
            if (std::find(known_.begin(), known_.end(), name) == known_.end()) {
                unknown_->push_back(PathOf(name));
            }
        }
    }

private:
    const Json* Find(const char* name) {
        // The name is noted even when the member is absent or turns out to be invalid; being asked
        // for is what makes it known.
        known_.emplace_back(name);
        const auto found = object_.find(name);
        return found == object_.end() ? nullptr : &*found;
    }

    bool InRange(const char* name, double value, double least, double most, double& into) {
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // is refused as well.
        if (!(value >= least && value <= most)) {
            std::ostringstream range;
            // The classic locale keeps the decimal point and leaves out digit grouping, whatever
            // the program's global locale is.
            range.imbue(std::locale::classic());
            // The largest double stands for "no upper bound", so only the lower one is worth
            // naming. A banner revenue of -1 reads "is less than 0", a fill rate of 1.5 "is not
            // between 0 and 1".
            if (most == std::numeric_limits<double>::max()) {
                range << "is less than " << least;
            } else {
                range << "is not between " << least << " and " << most;
            }
            return Fail(name, range.str());
        }
        into = value;
        return true;
    }

    bool Fail(const char* name, const std::string& reason) {
        error_ = "\"" + PathOf(name) + "\" " + reason;
        return false;
    }

    // At the root "reward" stays "reward"; in a reader whose path is "reward", "amount" becomes
    // "reward.amount".
    std::string PathOf(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    const Json& object_;
    std::string path_;
    std::vector<std::string>* unknown_;
    std::vector<std::string> known_;
    std::string error_;
};

// The member names come from AdErrorCodeName, so renaming a code there also changes what the file
// has to say. The map arrives filled with the default texts, and a code without a member keeps its
// own.
bool ReadFailureTexts(Reader& reader, std::map<AdErrorCode, std::string>& into) {
    for (const AdErrorCode code : kErrorCodes) {
        const std::string name(Engine::AdErrorCodeName(code));
        if (!reader.Text(name.c_str(), into[code])) {
            return false;
        }
    }
    reader.CollectUnknown();
    return true;
}

bool ReadRevenue(Reader& reader, std::map<AdFormat, double>& into) {
    constexpr double kMost = std::numeric_limits<double>::max();
    if (!reader.Number("banner", 0.0, kMost, into[AdFormat::Banner]) ||
        !reader.Number("interstitial", 0.0, kMost, into[AdFormat::Interstitial]) ||
        !reader.Number("rewardedVideo", 0.0, kMost, into[AdFormat::RewardedVideo])) {
        return false;
    }
    reader.CollectUnknown();
    return true;
}

// The && chain stops at the first failure and leaves later members unread. The settings may then
// be half filled and known members listed as unknown, so the caller must drop both when this
// returns false.
bool ReadAll(Reader& root, AdSettings& settings) {
    // Number writes a double but the setting is a float, so the amount takes a detour. It starts
    // from the default so that an absent "amount" writes the same value back.
    double amount = settings.rewardAmount;
    const bool read =
        root.Seed("seed", settings.seed) && root.Number("fillRate", 0.0, 1.0, settings.fillRate) &&
        root.Range("loadLatency", kMaxSeconds, settings.loadLatencyMin, settings.loadLatencyMax) &&
        root.Number("adLength", 0.0, kMaxSeconds, settings.adLength) &&
        root.Number("expiry", 0.0, kMaxSeconds, settings.expiry) &&
        root.Number("bannerRefresh", 0.0, kMaxSeconds, settings.bannerRefresh) &&
        root.Number("showFailureRate", 0.0, 1.0, settings.showFailureRate) &&
        root.Channel("impressionChannel", settings.impressionChannel) &&
        root.Object("failureTexts",
                    [&](Reader& texts) { return ReadFailureTexts(texts, settings.failureTexts); }) &&
        root.Object("reward",
                    [&](Reader& reward) {
                        const bool ok = reward.Text("label", settings.rewardLabel) &&
                                        reward.Number("amount", 0.0, 1e9, amount);
                        reward.CollectUnknown();
                        return ok;
                    }) &&
        root.Object("impression", [&](Reader& impression) {
            const bool ok = impression.Text("network", settings.network) &&
                            impression.Text("currency", settings.currency) &&
                            impression.Text("precision", settings.precision) &&
                            impression.Object("revenue", [&](Reader& revenue) {
                                return ReadRevenue(revenue, settings.revenue);
                            });
            impression.CollectUnknown();
            return ok;
        });
    settings.rewardAmount = static_cast<float>(amount);
    root.CollectUnknown();
    return read;
}

}  // namespace

// Has a text for each code in kErrorCodes, so ReadFailureTexts finds an entry to keep when the
// file names none.
std::map<AdErrorCode, std::string> AdSettings::DefaultFailureTexts() {
    return {{AdErrorCode::NoFill, "No ads found (desktop stand-in)"},
            {AdErrorCode::NetworkError, "No connection (desktop stand-in)"},
            {AdErrorCode::NotInitialized, "The SDK is not initialised yet"},
            {AdErrorCode::NotReady, "No ad is ready to show"},
            {AdErrorCode::PlaybackError, "The ad could not be played"},
            {AdErrorCode::Internal, "Internal error"}};
}

std::optional<AdSettings> AdSettings::Parse(std::string_view json, std::string& error,
                                            std::vector<std::string>* unknown) {
    const std::optional<Json> root = SettingsFile::Parse(json, error);
    if (!root) {
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    AdSettings settings;
    // Unknown names are gathered in a local list first, so the caller's list is left untouched
    // when reading fails and is only added to, not cleared, when it succeeds.
    std::vector<std::string> names;
    Reader reader(*root, "", &names);
    if (!ReadAll(reader, settings)) {
        error = reader.Error();
        return std::nullopt;
    }
    if (unknown != nullptr) {
        unknown->insert(unknown->end(), names.begin(), names.end());
    }
    return settings;
}

// Passes Parse to the shared loader, so a file is held to the same checks as a text given
// directly.
AdSettings AdSettings::LoadFrom(const std::filesystem::path& file) {
    return SettingsFile::Load<AdSettings>(file, "Ad settings", Parse);
}

std::string AdSettings::FailureText(AdErrorCode code) const {
    const auto found = failureTexts.find(code);
    return found == failureTexts.end() ? std::string(Engine::AdErrorCodeName(code)) : found->second;
}

}  // namespace Desktop
