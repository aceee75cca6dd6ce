#pragma once

// Forward declarations of the HTTP module's types, for headers that only name them.

namespace Engine {

class HttpExchange;
class HttpRequest;
class HttpTransport;

}  // namespace Engine
