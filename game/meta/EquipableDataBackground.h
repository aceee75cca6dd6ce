/*
 * Defines the store item that BackgroundManager looks up by type and whose picture it shows while
 * worn.
 */
#pragma once

#include <memory>

#include "game/meta/EquipableDataBase.h"

namespace MetaGame {

// A background picture for the level screens.
class EquipableDataBackground final : public EquipableDataBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::shared_ptr<const Engine::Sprite> background;

    const std::shared_ptr<const Engine::Sprite>& Background() const { return background; }
    // The qualified name is needed: inside the class, plain ItemType means this method and not the
    // type.
    MetaGame::ItemType ItemType() const override { return MetaGame::ItemType::background; }
};

}  // namespace MetaGame
