/*
 * Carries HTTP exchanges over libcurl's multi interface, with the state held in Multi. Start
 * checks the headers, builds a Transfer with its configured easy handle and adds it to the multi
 * handle. Poll advances the running transfers: body bytes go through WriteBody to the exchange,
 * and each finished handle goes to Finish, which reports Complete or Fail. Abort drops a transfer
 * without reporting anything, so its caller has to end the exchange. An easy handle that was added
 * is removed from the multi handle before its Transfer is destroyed.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/Url.h"

namespace Engine {
namespace {

constexpr long kMaximumRedirects = 8;

// A CR or LF inside a header would end its line early and let the rest be read as another header.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// One running transfer: the easy handle and what it must keep alive while curl works.
struct Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}

    // Valid as long as the transfer, since the loaded table lives in a static of CurlLibrary::Get.
    const CurlLibrary& curl;
    // Shared ownership keeps the upload body and URL alive even when the request is released in
    // mid-transfer.
    std::shared_ptr<HttpExchange> exchange;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl writes its detailed message here through a plain pointer, so the buffer must live as
    // long as the easy handle.
    std::array<char, CURL_ERROR_SIZE> error{};

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The easy handle goes first because it still points at the header list. Freeing a null list
    // does nothing, so a Transfer that was never configured can be destroyed too.
    ~Transfer() {
        if (easy != nullptr) {
            curl.easyCleanup(easy);
        }
        curl.slistFreeAll(headers);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const std::span<const std::uint8_t> chunk(reinterpret_cast<const std::uint8_t*>(data), bytes);
    return transfer->exchange->Receive(chunk) ? bytes : 0;  // 0 makes curl stop with a write error
}

// Request headers in curl's list form. "Name;" sends an empty value ("Name:" would remove the
// header); curl's own defaults that would change the request are switched off.
curl_slist* BuildHeaders(const CurlLibrary& curl, const HttpExchange& exchange, bool hasBody) {
    curl_slist* list = nullptr;
    // Appending returns the head of the list, or null on failure; the old head is kept then, so
    // that the list can still be freed.
    auto add = [&curl, &list](const std::string& line) {
        if (curl_slist* extended = curl.slistAppend(list, line.c_str())) {
            list = extended;
        }
    };
    for (const HttpHeader& header : exchange.Headers()) {
        add(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    add("Expect:");  // no 100-continue round trip before larger bodies
    // The caller passes hasBody as true for a POST without a body as well, because curl would add
    // its default type there too.
    if (hasBody && !exchange.Header("Content-Type")) {
        add("Content-Type:");  // not curl's form-encoded default
    }
    return list;
}

// Words a failure as curl's general text plus the detail from the error buffer, if it wrote one.
// The size cap gets its own sentence: 8 * 1024 * 1024 bytes divided by 1024 * 1024 gives "8 MiB".
std::string Describe(const CurlLibrary& curl, CURLcode code,
                     const std::array<char, CURL_ERROR_SIZE>& detail) {
    if (code == CURLE_FILESIZE_EXCEEDED) {
        return "The response body is larger than " +
               std::to_string(HttpExchange::kMaximumBodyBytes / (1024 * 1024)) + " MiB";
    }
    std::string text = curl.easyStrerror(code);
    if (detail[0] != '\0') {
        text += ": ";
        text += detail.data();
    }
    return text;
}

}  // namespace

// Owns the multi handle and the running transfers. A non-null handle_ implies a non-null curl_,
// and transfers_ can only fill once both are set, so code that loops over transfers needs no null
// check.
class CurlTransport::Multi {
public:
    // libcurl is loaded and its multi handle made when the first request starts.
    Multi() = default;
    ~Multi() {
        for (const auto& transfer : transfers_) {
            curl_->multiRemoveHandle(handle_, transfer->easy);
            transfer->exchange->Fail("The HTTP client shut down");
        }
        // The easy handles are cleaned up before the multi handle they belonged to.
        transfers_.clear();
        if (handle_ != nullptr) {
            curl_->multiCleanup(handle_);
        }
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;

    // Problems are reported through the exchange and not to the caller, so the exchange may
    // already be done when this returns. Until the transfer is stored, an early return destroys it
    // and frees its handle and headers.
    void Start(const std::shared_ptr<HttpExchange>& exchange) {
        if (!setUp_) {
            SetUp();
        }
        if (handle_ == nullptr) {
            exchange->Fail("libcurl is not available");
            return;
        }
        for (const HttpHeader& header : exchange->Headers()) {
            if (header.name.empty() || HasLineBreak(header.name) || HasLineBreak(header.value)) {
                exchange->Fail("A request header is empty or holds a line break");
                return;
            }
        }
        auto transfer = std::make_unique<Transfer>(*curl_);
        transfer->exchange = exchange;
        transfer->easy = curl_->easyInit();
        if (transfer->easy == nullptr || !Configure(*transfer)) {
            exchange->Fail("The request could not be prepared");
            return;
        }
        if (curl_->multiAddHandle(handle_, transfer->easy) != CURLM_OK) {
            exchange->Fail("The request could not be started");
            return;
        }
        // Held by pointer because curl keeps the addresses of the Transfer and its error buffer;
        // they must not move when the vector grows.
        transfers_.push_back(std::move(transfer));
    }

    // Matches by address. An exchange that is not running here is ignored.
    void Abort(const HttpExchange& exchange) {
        std::erase_if(transfers_, [&](const auto& transfer) {
            if (transfer->exchange.get() != &exchange) {
                return false;
            }
            curl_->multiRemoveHandle(handle_, transfer->easy);
            return true;
        });
    }

    void Poll() {
        if (transfers_.empty()) {
            return;
        }
        int running = 0;
        // WriteBody runs inside this call, so download handlers do as well.
        curl_->multiPerform(handle_, &running);
        int left = 0;
        while (CURLMsg* message = curl_->multiInfoRead(handle_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;  // read before the handle is removed
            Finish(easy, result);
        }
    }

private:
    void SetUp() {
        // Set before the attempt, so a failed set-up is not repeated and later requests fail at
        // once.
        setUp_ = true;
        curl_ = CurlLibrary::Get();
        handle_ = curl_ != nullptr ? curl_->multiInit() : nullptr;
        if (handle_ == nullptr) {
            Log::Error("libcurl could not be set up: HTTP requests will fail");
        }
    }

    // Once an option is refused, ok stays false and the remaining ones are skipped. easySetopt is
    // variadic, so numbers must be passed as exactly long or curl_off_t; a plain int would be read
    // wrongly.
    bool Configure(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const HttpExchange& exchange = *transfer.exchange;
        const bool https = Url::Scheme(exchange.Url()) == "https";
        const std::string& method = exchange.Method();
        const auto& body = exchange.UploadBody();
        const bool hasBody = !body.empty();
        transfer.headers = BuildHeaders(*curl_, exchange, hasBody || method == "POST");

        bool ok = curl_->easySetopt(easy, CURLOPT_URL, exchange.Url().c_str()) == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        // A request that starts on https may only be redirected to https; one that starts on http
        // may move to either.
        ok = ok &&
             curl_->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https") == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_FOLLOWLOCATION, exchange.FollowsRedirects() ? 1L : 0L) ==
                       CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_MAXREDIRS, kMaximumRedirects) == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        // 2 requires the certificate to name the host being contacted.
        ok = ok && curl_->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        // Keeps curl from using signals, which act on the whole process.
        ok = ok && curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.error.data()) == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
        ok = ok && curl_->easySetopt(easy, CURLOPT_HTTPHEADER, transfer.headers) == CURLE_OK;
        // Lets curl refuse a response whose announced length is over the cap, with the code
        // Describe words specially. A download handler takes any length.
        if (exchange.GetDownloadHandler() == nullptr) {
            const auto cap = static_cast<curl_off_t>(HttpExchange::kMaximumBodyBytes);
            ok = ok && curl_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, cap) == CURLE_OK;
        }
        if (method == "GET") {
            ok = ok && curl_->easySetopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
        } else if (method == "HEAD") {
            ok = ok && curl_->easySetopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
        } else {
            // POST needs no custom name, as POSTFIELDS selects it. A PUT with a body uses the same
            // path with its name replaced; a DELETE without one only replaces the name of curl's
            // default GET.
            if (method != "POST") {
                ok = ok && curl_->easySetopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str()) == CURLE_OK;
            }
            if (hasBody || method == "POST") {
                // The exchange keeps the body alive and unchanged until the transfer ends.
                const auto size = static_cast<curl_off_t>(body.size());
                // The explicit size lets the body hold zero bytes; without it curl would measure
                // the data as a C string.
                ok = ok && curl_->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size) == CURLE_OK;
                // An empty vector's data() may be null, and curl would then ask a read callback
                // for the body. An empty string with size 0 sends an empty POST.
                const void* data = hasBody ? static_cast<const void*>(body.data()) : "";
                ok = ok && curl_->easySetopt(easy, CURLOPT_POSTFIELDS, data) == CURLE_OK;
            }
        }
        return ok;
    }

    // Takes the transfer out of the list before reporting, so the list no longer holds it while
    // the exchange reacts. The local pointer keeps the error text and exchange alive until the
    // report is made.
    void Finish(CURL* easy, CURLcode result) {
        const auto found =
            std::ranges::find_if(transfers_, [easy](const auto& t) { return t->easy == easy; });
        if (found == transfers_.end()) {
            curl_->multiRemoveHandle(handle_, easy);
            return;
        }
        std::unique_ptr<Transfer> transfer = std::move(*found);
        transfers_.erase(found);
        curl_->multiRemoveHandle(handle_, easy);
        long status = 0;
        curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // The status is 0 when no response came; a value such as 1200 becomes 999.
        const int statusCode = static_cast<int>(std::clamp(status, 0L, 999L));
        // CURLE_OK means the transfer itself worked, so a 404 also completes. A connection that
        // breaks after a 200 header fails, but still passes on 200.
        if (result == CURLE_OK) {
            transfer->exchange->Complete(statusCode);
        } else {
            transfer->exchange->Fail(Describe(*curl_, result, transfer->error), statusCode);
        }
    }

    bool setUp_ = false;
    const CurlLibrary* curl_ = nullptr;
    CURLM* handle_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

CurlTransport::CurlTransport() : multi_(std::make_unique<Multi>()) {}

// Defined here because unique_ptr needs the complete Multi to destroy it.
CurlTransport::~CurlTransport() = default;

void CurlTransport::Start(const std::shared_ptr<HttpExchange>& exchange) {
    multi_->Start(exchange);
}

void CurlTransport::Abort(const HttpExchange& exchange) {
    multi_->Abort(exchange);
}

void CurlTransport::Poll() {
    multi_->Poll();
}

}  // namespace Engine
