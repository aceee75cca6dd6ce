#pragma once

#include <memory>

#include "engine/core/System.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/ObjectBridge.h"

namespace Engine {

class World;

// The world's current platform implementations: the device facts and the object bridge. A world
// starts with those of the default back end, made on first use: the one a platform library
// registers when the program is linked with it (the desktop stand-ins), else the scripted test
// doubles (engine tests). A program or a test installs others with the setters.
class Platform final : public System {
public:
    // What a back end supplies; a part left empty is taken from the scripted doubles.
    struct BackEnd {
        std::unique_ptr<DeviceFacts> facts;
        std::unique_ptr<ObjectBridge> bridge;
    };
    using BackEndFactory = BackEnd (*)(World& world);

    explicit Platform(World& world);
    ~Platform() override;
    static Platform& Of(World& world);

    DeviceFacts& Facts();
    ObjectBridge& Bridge();
    // nullptr puts the default back end's part back.
    void SetFacts(std::unique_ptr<DeviceFacts> facts);
    void SetBridge(std::unique_ptr<ObjectBridge> bridge);

    // Registered once, before any world asks for its platform (from a static initialiser of the
    // platform library); the latest registration wins.
    static void RegisterDefaultBackEnd(BackEndFactory factory);

private:
    // Fills the parts that are missing from the default back end.
    void MakeDefaults();

    World* world_;
    std::unique_ptr<DeviceFacts> facts_;
    std::unique_ptr<ObjectBridge> bridge_;
};

}  // namespace Engine
