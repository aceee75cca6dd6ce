/*
 * Runs the real CurlTransport inside a test world against servers on the loopback address, and
 * checks both what goes over the wire and what the request reports. A test builds a request,
 * SendAndWait steps frames until it is done, and the result is compared with what the server
 * noted. The servers answer on threads of their own, so their notes are shared under a mutex or
 * read after a join. The raw socket is for cases where the exact bytes of the request head matter
 * or where a connection must be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using namespace std::chrono_literals;

// What the local server saw of the last request.
struct Seen {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;
    std::string body;
};

// A small HTTP server on 127.0.0.1 and a free port, in its own thread, for the real transport.
class LocalServer {
public:
    // Handlers are registered before the listening thread starts. Those that do not call Note
    // leave no trace in Requests(), so a test can count on an entry only for /hello, /echo and
    // /redirect.
    LocalServer() {
        server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content("hi there", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.status = 201;
            res.set_content(req.body, "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        auto redirect = [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_redirect("/hello", 302);
        };
        server_.Get("/redirect", redirect);
        server_.Post("/redirect", redirect);
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the cap, the smallest body that has to be rejected.
            res.set_content(std::string(HttpRequest::kMaximumBodyBytes + 1, 'b'), "application/octet-stream");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(50ms);
            res.set_content("slow but fine", "text/plain");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting on the condition releases mutex_, so Note can still run for other requests.
            // The wait ends when the destructor sets stopping_, or after 10 s, far beyond the 0.3
            // s timeout the stall test uses.
            released_.wait_for(lock, 10s, [this] { return stopping_; });
            res.set_content("too late", "text/plain");
        });
        // Binding happens here and not in the thread, so port_ is known before a test can call
        // Url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Gives the listening thread up to about a second, 500 times 2 ms, to start running before
        // the first request.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(2ms);
        }
    }
    ~LocalServer() {
        {
            // The flag is set under the mutex so that a waiting /stall handler cannot miss it
            // between testing the predicate and going to sleep. The notification comes before stop
            // and join, which would otherwise have to wait for that handler.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    std::vector<Seen> Requests() {
        // Returns a copy made under the lock, because handler threads may still be adding entries.
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Note(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.path, {req.headers.begin(), req.headers.end()}, req.body});
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<Seen> seen_;
};

// A socket on 127.0.0.1 and a free port. Listening, it takes one connection and keeps the raw
// request head (the local server's parser drops headers with empty values); not listening, it
// refuses connections.
class RawSocket {
public:
    explicit RawSocket(bool listening) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        // The port stays zero, which asks the system for a free one; getsockname then writes the
        // chosen port back into address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(fd_, generic, length) != 0 || getsockname(fd_, generic, &length) != 0) {
            ADD_FAILURE() << "cannot bind a local socket";
            return;
        }
        port_ = ntohs(address.sin_port);
        // The thread starts last, when fd_ and port_ are set. Without listen the port stays taken
        // by this socket but connections to it are refused.
        if (listening && listen(fd_, 1) == 0) {
            thread_ = std::thread([this] { Capture(); });
        }
    }
    ~RawSocket() {
        // Joining comes before close because Capture still uses fd_. It ends even when nobody
        // connects, since its first poll gives up after 5 s.
        if (thread_.joinable()) {
            thread_.join();
        }
        close(fd_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/raw"; }
    // The request head; call after the request is done.
    std::string Head() {
        // After the join the capturing thread no longer writes head_, so it can be read without a
        // lock. A second call finds nothing to join and returns the same text.
        if (thread_.joinable()) {
            thread_.join();
        }
        return head_;
    }

private:
    void Capture() {
        pollfd waiting{fd_, POLLIN, 0};
        if (poll(&waiting, 1, 5000) != 1) {
            return;
        }
        const int connection = accept(fd_, nullptr, nullptr);
        std::array<char, 4096> buffer{};
        // One recv may bring only part of the head, so pieces are gathered until the blank line
        // that ends it. A closed connection, 5 s of silence or 64 KiB without that line also end
        // the loop, and the answer is sent all the same.
        while (head_.find("\r\n\r\n") == std::string::npos && head_.size() < 65536) {
            pollfd readable{connection, POLLIN, 0};
            const ssize_t count =
                poll(&readable, 1, 5000) == 1 ? recv(connection, buffer.data(), buffer.size(), 0) : 0;
            if (count <= 0) {
                break;
            }
            head_.append(buffer.data(), static_cast<std::size_t>(count));
        }
        const std::string answer =
            "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; SIGPIPE would
        // end the whole test process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(connection);
    }

    int fd_;
    int port_ = 0;
    std::thread thread_;
    std::string head_;
};

class CurlTransportTest : public ::testing::Test {
protected:
    CurlTransportTest() { client.UseTransport(std::make_unique<CurlTransport>()); }

    // Runs frames until the request is done, for at most five seconds of wall-clock time.
    void SendAndWait(HttpRequest& request) {
        client.Send(request);
        const auto limit = std::chrono::steady_clock::now() + 5s;
        // The short sleep leaves real time for the transfer, since a frame by itself takes almost
        // none.
        while (!request.IsDone() && std::chrono::steady_clock::now() < limit) {
            test.Step();
            std::this_thread::sleep_for(1ms);
        }
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }

    // Declared first and so destroyed last: the world goes away while the server is still running.
    // The references below depend on test and must follow it.
    LocalServer server;
    TestWorld test;
    World& world = test.GetWorld();
    HttpClient& client = HttpClient::Of(world);
};

// The map compares names with case, so the name must be spelled as it was sent. A missing header
// gives a text that differs from an empty value.
std::string HeaderOf(const Seen& seen, const std::string& name) {
    const auto found = seen.headers.find(name);
    return found == seen.headers.end() ? "<absent>" : found->second;
}

TEST_F(CurlTransportTest, PostSendsHeadersAndBodyAndReadsTheAnswer) {
    HttpRequest request(server.Url("/echo"), "POST");
    request.SetHeader("X-Trace", "t-1");
    request.SetHeader("Content-Type", "application/json");
    request.SetBody(R"({"kvUid":"","n":1})");
    SendAndWait(request);

    EXPECT_FALSE(request.IsNetworkError()) << request.Error();
    EXPECT_FALSE(request.IsHttpError());
    EXPECT_EQ(request.StatusCode(), 201);
    EXPECT_EQ(request.Text(), R"({"kvUid":"","n":1})");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(HeaderOf(seen[0], "X-Trace"), "t-1");
    EXPECT_EQ(HeaderOf(seen[0], "Content-Type"), "application/json");
    // libcurl can add "Expect: 100-continue" to a POST by itself; the server must not see it.
    EXPECT_EQ(HeaderOf(seen[0], "Expect"), "<absent>");
}

TEST_F(CurlTransportTest, EmptyHeaderValueIsSentAndABodylessPostHasNoContentType) {
    RawSocket raw(true);
    HttpRequest request(raw.Url(), "POST");
    request.SetHeader("Kavora-Token", "");
    SendAndWait(request);
    EXPECT_EQ(request.StatusCode(), 204);
    const std::string head = raw.Head();
    EXPECT_THAT(head, ::testing::StartsWith("POST /raw HTTP/1.1\r\n"));
    // The line break right after the colon shows that the header went out with no value at all,
    // neither dropped nor filled in.
    EXPECT_THAT(head, ::testing::HasSubstr("\r\nKavora-Token:\r\n"));
    EXPECT_THAT(head, ::testing::Not(::testing::HasSubstr("Content-Type")));
}

TEST_F(CurlTransportTest, HttpErrorsAndRefusedConnectionsAreTold) {
    HttpRequest missing(server.Url("/missing"));
    SendAndWait(missing);
    EXPECT_FALSE(missing.IsNetworkError());
    EXPECT_TRUE(missing.IsHttpError());
    EXPECT_EQ(missing.StatusCode(), 404);
    EXPECT_EQ(missing.Text(), "no such thing");

    // Bound but not listening, so the connection fails before there is any status and StatusCode
    // stays 0.
    const RawSocket closed(false);
    HttpRequest refused(closed.Url());
    SendAndWait(refused);
    EXPECT_TRUE(refused.IsNetworkError());
    EXPECT_EQ(refused.StatusCode(), 0);
    EXPECT_FALSE(refused.Error().empty());
}

TEST_F(CurlTransportTest, RedirectsAreFollowedForGetOnly) {
    HttpRequest get(server.Url("/redirect"));
    SendAndWait(get);
    EXPECT_EQ(get.StatusCode(), 200);
    EXPECT_EQ(get.Text(), "hi there");

    HttpRequest post(server.Url("/redirect"), "POST");
    post.SetBody("x");
    SendAndWait(post);
    // The 302 itself is the result: a POST is not repeated elsewhere, and a 3xx status is no HTTP
    // error.
    EXPECT_EQ(post.StatusCode(), 302);
    EXPECT_FALSE(post.IsHttpError());

    const auto seen = server.Requests();
    // The GET leaves two notes, /redirect and then /hello, and the POST one, which makes three.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].path, "/hello");
    EXPECT_EQ(seen[2].method, "POST");
}

TEST_F(CurlTransportTest, BodyOverTheCapIsANetworkError) {
    HttpRequest request(server.Url("/big"));
    SendAndWait(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_THAT(request.Error(), ::testing::HasSubstr("8 MiB"));
    // What arrived before the cap was passed is thrown away, so no cut-off body can be taken for a
    // whole one.
    EXPECT_TRUE(request.Bytes().empty());
}

TEST_F(CurlTransportTest, TimeOutsCountWallClockTimeNotGameTime) {
    test.Clock().SetFrameDelta(1.0);  // a second of game time every frame, as a fast headless run
    // The server takes 50 ms while frames follow about 1 ms apart, so dozens of game seconds go
    // by. A timeout of 3.0 counted in game time would fire after about three frames.
    HttpRequest slow(server.Url("/slow"));
    slow.SetTimeout(3.0);
    SendAndWait(slow);
    EXPECT_FALSE(slow.IsNetworkError()) << slow.Error();
    EXPECT_EQ(slow.Text(), "slow but fine");

    HttpRequest stalled(server.Url("/stall"));
    stalled.SetTimeout(0.3);
    SendAndWait(stalled);
    EXPECT_TRUE(stalled.IsNetworkError());
    EXPECT_EQ(stalled.Error(), "Request timeout");
}

}  // namespace
}  // namespace Engine::Testing
