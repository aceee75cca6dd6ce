#pragma once

// Forward declarations of the dependency-injection module's types, for headers that only name them.

namespace Engine {

class DiContext;
class Installer;

}  // namespace Engine
