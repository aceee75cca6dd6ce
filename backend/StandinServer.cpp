// The stand-in backend's HTTP side: each request identified, checked, answered from the scenario or
// given its fault, then logged and journalled; the admin requests that read and change all that.
//
// Sections:
//   helpers             timestamps, placeholders, device ids, refusals, dropping a connection
//   lifetime            routes, binding, serving and stopping
//   requests            the endpoint a path names, the checks of a request, handling it end to end
//   faults              injected statuses, garbage, truncated bodies and reset connections
//   answers             the scenario's answers, configuration files, pictures, the proxy's links
//   delays and journal  a fault's delay (cut short by Stop), one journal line per request
//   admin               the request log, resets and each endpoint's answer and fault

#include "StandinServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iterator>
#include <memory>
#include <sstream>

#include "RecordCheck.h"

namespace BackendStandin {
namespace {

// ---- helpers ----

constexpr const char* kTokenHeader = "Kavora-Token";
// The server library turns down a larger body with 413 before the handler runs, so such a request
// reaches neither the log nor the journal.
constexpr std::size_t kMaximumRequestBody = 1024 * 1024;
// Not JSON, not text: what a broken proxy or a wrong server might send.
constexpr char kGarbage[] = "\x1f\x8b<html>\xff\xfe garbage {\"kvuid\":";

// Identify tries these in order and takes the first whose path is equal, so if a scenario gives
// two of them the same path, the earlier name wins.
const std::vector<std::string> kPostEndpoints = {"auth",           "remoteConfig",       "trackingEvent",
                                                 "trackingXpromo", "trackingImpression", "pushRegistration",
                                                 "promoFetch"};

// Seconds and milliseconds come from one clock reading, so they belong together. The fraction is
// padded to three digits: 42 ms prints as ".042", which keeps the texts sortable as times.
// gmtime_r fills a local struct, because handler threads may be here at the same moment.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream text;
    text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis
         << 'Z';
    return text.str();
}

// The search goes on behind the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty: it would match at the same place for ever.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

// A stable backend id for a device: the id it already has, else one derived from its device id.
std::string KvuidFor(const std::string& body) {
    // With exceptions switched off, a broken or empty body parses to a discarded value, which is
    // not an object. It then falls through to the hash of an empty device id, so all such requests
    // share one id.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object()) {
        if (const auto kvUid = json.find("kvUid"); kvUid != json.end() && kvUid->is_string()) {
            if (std::string id = kvUid->get<std::string>(); !id.empty()) {
                return id;
            }
        }
    }
    std::string deviceId;
    if (json.is_object() && json.contains("developerDeviceId") && json["developerDeviceId"].is_string()) {
        deviceId = json["developerDeviceId"].get<std::string>();
    }
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // The cast keeps bytes above 0x7f from being sign-extended where char is signed: 0xC3 must
    // enter the hash as 0xC3, not as 0xFFFFFFFFFFFFFFC3, or the id would depend on the platform.
    for (const char c : deviceId) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    std::ostringstream id;
    // Padding to 16 hex digits gives every derived id 18 characters: a hash of 0xab becomes
    // "kv00000000000000ab".
    id << "kv" << std::hex << std::setw(16) << std::setfill('0') << hash;
    return id.str();
}

std::string PictureType(const std::string& name) {
    const std::string extension = std::filesystem::path(name).extension().string();
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    return "application/octet-stream";
}

// `why` may quote bytes taken from the request, such as its path or Content-Type. The replace
// handler swaps invalid UTF-8 for a substitute character, where the default dump would throw
// inside the handler.
void Refuse(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(
        nlohmann::json{{"error", why}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        "application/json");
}

// Drops the connection that carries the request, with no answer at all: the handler has no
// socket of its own, so it is found among this process's sockets by its two ports.
bool DropConnection(const httplib::Request& request) {
    std::error_code error;
    // Each entry is named after an open descriptor number. If the folder cannot be read, the error
    // overload yields an empty range instead of throwing, and the result is false.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t length = sizeof(local);
        // Plain files and pipes drop out here because getsockname fails on them. The listening
        // socket shares the local port and gets past this test, but it has no peer, so getpeername
        // below rules it out.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != request.local_port) {
            continue;
        }
        length = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            ntohs(peer.sin_port) != request.remote_port) {
            continue;
        }
        const linger abrupt{1, 0};  // the final close resets instead of lingering
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abrupt, sizeof(abrupt));
        // Shut down but not closed: the server library still owns the descriptor and closes it
        // later. A close here would free the number for another thread's socket, which the library
        // would then close by mistake.
        shutdown(fd, SHUT_RDWR);
        return true;
    }
    return false;
}

}  // namespace

// ---- lifetime ----

StandinServer::StandinServer(Scenario scenario, std::string expectedToken, RequestLog& log,
                             std::ostream& journal)
    : scenario_(std::move(scenario)),
      expectedToken_(std::move(expectedToken)),
      log_(log),
      journal_(journal),
      endpoints_(scenario_.endpoints) {
    // One request per connection: a client never silently retries a dropped one on a reused link,
    // so every injected fault reaches it as injected.
    server_.set_keep_alive_max_count(1);
    server_.set_payload_max_length(kMaximumRequestBody);
    // One handler takes every registered method at any path, so a wrong method or unknown path is
    // judged by Identify and logged rather than answered by the library. Admin requests branch off
    // first and are neither logged, counted nor given faults.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path.starts_with("/admin/")) {
            HandleAdmin(request, response);
        } else {
            Handle(request, response);
        }
    };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    server_.Put(".*", handle);
    server_.Patch(".*", handle);
    server_.Delete(".*", handle);
    server_.Options(".*", handle);
}

StandinServer::~StandinServer() {
    Stop();
}

// Port 0 lets the system choose a free one. Either way the result is the bound port, or -1 on
// failure. Call this before Run, and before anything that needs BaseUrl, which is built from
// port_.
int StandinServer::Bind(int port) {
    if (port == 0) {
        port_ = server_.bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    return port_;
}

// Blocks the calling thread until Stop is called, so Stop has to come from another thread.
void StandinServer::Run() {
    server_.listen_after_bind();
}

void StandinServer::Stop() {
    {
        // The flag changes under the mutex that Sleep waits with; otherwise a handler could test
        // it, miss the notification and sleep out its whole delay. Waking the sleepers comes
        // before stopping the server, since Run returns only once the handlers have finished.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
}

std::string StandinServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// ---- requests ----

std::string StandinServer::Identify(const std::string& method, const std::string& path,
                                    std::string& methodError) const {
    const std::string relative = path.starts_with('/') ? path.substr(1) : path;
    for (const std::string& name : kPostEndpoints) {
        if (relative == scenario_.PathOf(name)) {
            if (method != "POST") {
                // The name is returned even when the method is wrong, so that Handle can answer
                // 405 and log the request under its endpoint instead of as unknown.
                methodError = method + " at an endpoint that takes POST";
            }
            return name;
        }
    }
    std::string endpoint;
    if (relative == scenario_.PathOf("proxy")) {
        endpoint = "proxy";
    } else {
        for (const char* name : {"configFile", "promoPicture", "trackingLink"}) {
            // These three are prefixes, with a file name or other text after them, while the paths
            // above must match whole. The loop does not stop at a match: where one prefix begins
            // another, the later name in the list wins.
            if (relative.starts_with(scenario_.PathOf(name))) {
                endpoint = name;
            }
        }
    }
    if (!endpoint.empty() && method != "GET" && method != "HEAD") {
        methodError = method + " at an endpoint that takes GET";
    }
    return endpoint;
}

std::vector<std::string> StandinServer::Check(const std::string& endpoint, const httplib::Request& request,
                                              int& rejectStatus, std::string& tokenVerdict) const {
    std::vector<std::string> violations;
    if (request.has_header(kTokenHeader)) {
        tokenVerdict = request.get_header_value(kTokenHeader) == expectedToken_ ? "valid" : "wrong";
    } else {
        tokenVerdict = "absent";  // also an empty value, which the server's header parser drops
    }
    if (!TakesRecordBody(endpoint)) {
        // Only noted: rejectStatus stays 0, so the request is still answered, and the violation
        // shows up in the log's verdict.
        if (tokenVerdict != "absent") {
            violations.emplace_back("a GET carries the Kavora-Token header");
        }
        return violations;
    }
    if (tokenVerdict != "valid") {
        violations.push_back(tokenVerdict == "absent" ? "no Kavora-Token header" : "wrong Kavora-Token");
        // Checking goes on after a bad token so that the verdict lists everything wrong at once.
        // The 401 stands, because 400 is set only while rejectStatus is still 0: a wrong token
        // with a malformed body gives 401 and both complaints.
        rejectStatus = 401;
    }
    const std::string contentType = request.get_header_value("Content-Type");
    // The comparison is exact, so "application/json; charset=utf-8" counts as a violation too. An
    // empty body is left to CheckRecordBody.
    if (!request.body.empty() && contentType != "application/json") {
        violations.push_back("Content-Type is \"" + contentType + "\", expected \"application/json\"");
    }
    for (std::string& violation : CheckRecordBody(endpoint, request.body)) {
        violations.push_back(std::move(violation));
    }
    if (!violations.empty() && rejectStatus == 0) {
        rejectStatus = 400;
    }
    return violations;
}

void StandinServer::Handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record;
    record.time = UtcNow();
    record.method = request.method;
    // The target is the raw request line with its query; path has the query removed and is what
    // Identify matches against.
    record.path = request.target.empty() ? request.path : request.target;
    record.contentType = request.get_header_value("Content-Type");
    record.body = request.body;

    std::string methodError;
    const std::string endpoint = Identify(request.method, request.path, methodError);
    record.endpoint = endpoint.empty() ? "unknown" : endpoint;
    std::vector<std::string> violations;
    int rejectStatus = 0;
    if (endpoint.empty()) {
        violations.emplace_back("no endpoint at this path");
        rejectStatus = 404;
        // Check does not run on this branch or the next, so the token is not compared and only its
        // presence is recorded.
        record.token = request.has_header(kTokenHeader) ? "present" : "absent";
    } else if (!methodError.empty()) {
        violations.push_back(methodError);
        rejectStatus = 405;
        record.token = request.has_header(kTokenHeader) ? "present" : "absent";
    } else {
        violations = Check(endpoint, request, rejectStatus, record.token);
    }
    record.verdict = violations.empty() ? "ok" : Join(violations);

    if (rejectStatus != 0) {
        Refuse(response, rejectStatus, record.verdict);
    } else {
        EndpointConfig config;
        bool faulty = false;
        {
            // The configuration is copied out and the lock released before answering: Sleep and
            // Journal take the same mutex, and a delayed answer must not hold up other requests or
            // admin changes.
            const std::lock_guard lock(mutex_);
            config = endpoints_[endpoint];
            // Only requests that passed the checks are counted. With failFirst 2, counts 1 and 2
            // get the fault and the third gets the normal answer; with 0 the fault has no end.
            const int count = ++counts_[endpoint];
            faulty =
                config.fault.Active() && (config.fault.failFirst == 0 || count <= config.fault.failFirst);
        }
        if (faulty) {
            record.fault = config.fault.Describe();
            InjectFault(config.fault, endpoint, request, config, response);
        } else {
            Answer(endpoint, request, config, response);
        }
    }
    record.status = response.status < 0 ? 0 : response.status;
    // The row is stored before the library sends the answer, so a client holding its answer can
    // already find the request through the admin side. A reset is the exception: its connection is
    // gone before this point.
    log_.Add(record);
    Journal(record);
}

// ---- faults ----

void StandinServer::InjectFault(const Fault& fault, const std::string& endpoint,
                                const httplib::Request& request, const EndpointConfig& config,
                                httplib::Response& response) {
    // The delay comes first whatever the kind, and a fault of kind None with a delay is simply a
    // slow normal answer. Sleep returns false when Stop cuts it short.
    if (fault.delayMs > 0 && !Sleep(fault.delayMs)) {
        Refuse(response, 503, "the stand-in is stopping");
        return;
    }
    switch (fault.kind) {
        case Fault::Kind::None:
            Answer(endpoint, request, config, response);
            break;
        case Fault::Kind::Status:
            Refuse(response, fault.status, "injected fault");
            break;
        case Fault::Kind::Garbage:
            response.status = 200;
            // The end is moved back by one to leave out the literal's terminating zero. Status and
            // content type claim a good JSON answer, so only parsing the body reveals the fault.
            response.set_content(std::string(std::begin(kGarbage), std::end(kGarbage) - 1),
                                 "application/json");
            break;
        case Fault::Kind::Truncate: {
            Answer(endpoint, request, config, response);
            auto body = std::make_shared<std::string>(response.body.empty() ? R"({"truncated":true})"
                                                                            : response.body);
            const std::string type = response.get_header_value("Content-Type");
            response.body.clear();
            // The full length is announced and half of it sent, then the connection closes.
            response.set_content_provider(body->size(), type.empty() ? "application/json" : type,
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // The 18-byte fallback is announced as 18 and the
                                              // first call writes 9. The next call arrives with
                                              // offset 9, and returning false makes the library
                                              // give up on the connection, leaving the client
                                              // short of the announced length.
                                              if (offset != 0) {
                                                  return false;
                                              }
                                              sink.write(body->data(), body->size() / 2);
                                              return true;
                                          });
            break;
        }
        case Fault::Kind::Reset:
            // 500 means that the socket was not found and the client does get an answer, so the
            // log shows 0 only for a connection that really was dropped.
            response.status = DropConnection(request) ? 0 : 500;
            break;
    }
}

// ---- answers ----

void StandinServer::Answer(const std::string& endpoint, const httplib::Request& request,
                           const EndpointConfig& config, httplib::Response& response) const {
    const bool contentEndpoint = endpoint == "configFile" || endpoint == "proxy" ||
                                 endpoint == "promoPicture" ||
                                 (endpoint == "promoFetch" && !config.answer.body);
    // A body or another status set in the configuration overrides the content: configFile with
    // status 404 and no body answers an empty 404 rather than the file.
    if (contentEndpoint && config.answer.status == 200 && !config.answer.body) {
        AnswerContent(endpoint, request, response);
        return;
    }
    response.status = config.answer.status;
    response.set_content(Substitute(config.answer.body.value_or(""), request), config.answer.contentType);
}

void StandinServer::AnswerContent(const std::string& endpoint, const httplib::Request& request,
                                  httplib::Response& response) const {
    if (endpoint == "promoFetch") {
        response.status = 200;
        // Placeholders are replaced in the dumped text, which reaches strings at any depth of the
        // promotions without walking the array.
        response.set_content(Substitute(scenario_.promotions.dump(
                                            -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                                        request),
                             "application/json");
        return;
    }
    // Identify has already matched the prefix, so cutting off its length is in range:
    // "/files/promo/a.png" loses its slash here, then "files/promo/", and "a.png" is looked up.
    const std::string relative = request.path.substr(1);
    if (endpoint == "promoPicture") {
        const std::string name = relative.substr(scenario_.PathOf("promoPicture").size());
        const auto found = scenario_.pictures.find(name);
        if (found == scenario_.pictures.end()) {
            Refuse(response, 404, "no picture " + name);
            return;
        }
        response.status = 200;
        // The bytes go out untouched; running Substitute over a picture could alter it wherever
        // the data happened to contain a placeholder.
        response.set_content(found->second, PictureType(name));
        return;
    }
    std::string name;
    if (endpoint == "configFile") {
        name = relative.substr(scenario_.PathOf("configFile").size());
    } else {
        // The link is everything after "link=", unencoded as the game sends it.
        const std::string& target = request.target;
        // Searched in the raw target because the link may have a query of its own, and parsing
        // parameters would cut it at its first "&".
        const auto at = target.find("link=");
        std::string link = at == std::string::npos ? std::string() : target.substr(at + 5);
        // No "://" suggests that the link came percent-encoded, as in "http%3A%2F%2F", so it is
        // decoded. One that shows "://" is used as it is, keeping any escapes that belong to it.
        if (link.find("://") == std::string::npos) {
            link = httplib::detail::decode_url(link, true);
        }
        const std::string own = BaseUrl() + scenario_.PathOf("configFile");
        if (link.starts_with(own)) {
            name = link.substr(own.size());
            // A query or fragment is not part of the file name: "main.json?v=3" looks up
            // "main.json". Links from the scenario are matched whole instead, query included.
            name = name.substr(0, name.find_first_of("?#"));
        } else if (const auto mapped = scenario_.proxyLinks.find(link);
                   mapped != scenario_.proxyLinks.end()) {
            name = mapped->second;
        } else {
            Refuse(response, 404,
                   "the stand-in proxies only its own configuration files and the scenario's links");
            return;
        }
    }
    const auto found = scenario_.configFiles.find(name);
    if (found == scenario_.configFiles.end()) {
        Refuse(response, 404, "no configuration file " + name);
        return;
    }
    response.status = 200;
    response.set_content(Substitute(found->second, request), "application/json");
}

std::string StandinServer::Substitute(std::string text, const httplib::Request& request) const {
    ReplaceAll(text, "{base}", BaseUrl());
    // Tested first so that the request body is parsed and hashed only for answers that use the id.
    if (text.find("{kvuid}") != std::string::npos) {
        ReplaceAll(text, "{kvuid}", KvuidFor(request.body));
    }
    return text;
}

// ---- delays and journal ----

bool StandinServer::Sleep(int milliseconds) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

void StandinServer::Journal(const RecordedRequest& record) {
    // Holding the lock keeps lines from parallel handlers whole, and std::endl flushes each at
    // once for anyone following the output. The path is cut to 200 characters here only; the
    // request log keeps it in full.
    const std::lock_guard lock(mutex_);
    journal_ << record.method << ' ' << record.path.substr(0, 200) << " -> " << record.status
             << (record.fault.empty() ? "" : " [" + record.fault + "]") << " (" << record.verdict << ")"
             << std::endl;
}

// ---- admin ----

void StandinServer::HandleAdmin(const httplib::Request& request, httplib::Response& response) {
    const std::string& path = request.path;
    const auto json = [&response](const nlohmann::json& value, int status = 200) {
        response.status = status;
        response.set_content(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             "application/json");
    };
    if (path == "/admin/requests" && request.method == "GET") {
        std::int64_t after = 0;
        try {
            // Text without a leading number and values too large for the type both throw and end
            // as 400. A missing parameter means 0, which lists from the start.
            after = request.has_param("after") ? std::stoll(request.get_param_value("after")) : 0;
        } catch (const std::exception&) {
            json({{"error", "after must be a number"}}, 400);
            return;
        }
        nlohmann::json rows = nlohmann::json::array();
        for (const RecordedRequest& r : log_.Query(request.get_param_value("endpoint"), after)) {
            rows.push_back({{"id", r.id},
                            {"time", r.time},
                            {"method", r.method},
                            {"path", r.path},
                            {"endpoint", r.endpoint},
                            {"contentType", r.contentType},
                            {"token", r.token},
                            {"body", r.body},
                            {"status", r.status},
                            {"fault", r.fault},
                            {"verdict", r.verdict}});
        }
        json(rows);
    } else if (path == "/admin/requests" && request.method == "DELETE") {
        log_.Clear();
        json({{"status", "ok"}});
    } else if (path == "/admin/reset" && request.method == "POST") {
        const std::lock_guard lock(mutex_);
        // Back to the scenario's answers and faults, with the counts cleared so that failFirst
        // applies afresh. The request log is kept; it has its own DELETE.
        endpoints_ = scenario_.endpoints;
        counts_.clear();
        json({{"status", "ok"}});
    } else if (path.starts_with("/admin/endpoints/")) {
        const std::string name = path.substr(std::string_view("/admin/endpoints/").size());
        // Checked before endpoints_ is touched, since operator[] would add an entry for any name
        // asked about.
        if (!IsEndpointName(name)) {
            json({{"error", "unknown endpoint " + name}}, 404);
            return;
        }
        // Held from reading the current configuration to storing the new one, so two changes sent
        // together cannot overwrite each other's members. Methods other than POST just report the
        // present state.
        const std::lock_guard lock(mutex_);
        if (request.method == "POST") {
            const auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
            try {
                // Members not given keep their current values, not the scenario's. If parsing
                // throws, the assignment does not take place and the endpoint stays as it was.
                endpoints_[name] = ParseEndpointConfig(body, endpoints_[name]);
            } catch (const std::exception& e) {
                json({{"error", e.what()}}, 400);
                return;
            }
            // A new configuration starts its count again; otherwise a fault with failFirst 2 would
            // not fire at an endpoint that had already served two requests.
            counts_.erase(name);
        }
        json(ToJson(endpoints_[name]));
    } else {
        json({{"error", "unknown admin request"}}, 404);
    }
}

}  // namespace BackendStandin
