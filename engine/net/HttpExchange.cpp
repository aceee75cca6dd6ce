/*
 * Moves one exchange from Sending to Done and keeps what arrives on the way. Receive takes body
 * pieces only while the exchange is sending and unreleased, passing them to the download handler
 * if there is one and to the in-memory buffer otherwise. Complete or Fail then ends it. Because a
 * handler may release the request from inside its own callback, Receive and Release coordinate
 * through delivering_ and released_.
 */
#include "engine/net/HttpExchange.h"

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

HttpExchange::HttpExchange(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

HttpExchange::~HttpExchange() = default;

std::optional<std::string_view> HttpExchange::Header(std::string_view name) const {
    for (const HttpHeader& header : headers_) {
        if (SameName(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

void HttpExchange::SetHeader(std::string name, std::string value) {
    for (HttpHeader& header : headers_) {
        if (SameName(header.name, name)) {
            header.value = std::move(value);
            return;
        }
    }
    headers_.push_back({std::move(name), std::move(value)});
}

void HttpExchange::Release() {
    released_ = true;
    // During ReceiveChunk the handler is still running, so destroying it here would pull it from
    // under its own call; Receive resets it after the call returns.
    if (!delivering_) {
        handler_.reset();
    }
}

bool HttpExchange::Receive(std::span<const std::uint8_t> chunk) {
    if (!Accepting()) {
        return false;
    }
    receivedBytes_ += chunk.size();
    if (handler_) {
        delivering_ = true;
        const bool goOn = handler_->ReceiveChunk(chunk);
        delivering_ = false;
        if (released_) {
            handler_.reset();
            return false;
        }
        if (!goOn) {
            Fail("The download handler stopped the transfer");
        }
        return goOn;
    }
    // A body of exactly 8 MiB still fits; one byte more frees the buffer and ends the exchange, so
    // no truncated body is left to read.
    if (body_.size() + chunk.size() > kMaximumBodyBytes) {
        body_.clear();
        body_.shrink_to_fit();
        Fail("The response body is larger than " + std::to_string(kMaximumBodyBytes / (1024 * 1024)) +
             " MiB");
        return false;
    }
    body_.insert(body_.end(), chunk.begin(), chunk.end());
    return true;
}

void HttpExchange::Complete(int statusCode) {
    if (!Accepting()) {
        return;
    }
    stage_ = Stage::Done;
    statusCode_ = statusCode;
    // A 404 sets the error text but not networkError_, and the body received with it stays
    // readable.
    if (statusCode >= 400) {
        error_ = "HTTP error " + std::to_string(statusCode);
    }
    if (handler_) {
        handler_->Complete();
    }
}

void HttpExchange::Fail(std::string error, int statusCode) {
    // Unlike Receive and Complete, this also accepts an exchange that is still Unsent.
    if (stage_ == Stage::Done) {
        return;
    }
    stage_ = Stage::Done;
    networkError_ = true;
    statusCode_ = statusCode;
    error_ = std::move(error);
}

}  // namespace Engine
