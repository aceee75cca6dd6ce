#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Collects the dots ('0') and dashes ('1') that the audio switches send, decodes them as Morse
// code and compares the characters one by one with the debug code of GameApplication; the whole
// code turns debug mode on. Half a second without a symbol ends a character; three seconds
// without one discard a partly entered code; a wrong character throws the entry away.
class CheatManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using MorseCodeMap = std::map<std::string, char, std::less<>>;

    static constexpr float CHEAT_LETTER_TIME = 0.5f;
    static constexpr float CHEAT_RESET_TIME = 3.0f;
    // More symbols than this without a pause cannot be a character.
    static constexpr std::size_t kMaxSymbols = 5;

    // The one that exists now, or nullptr.
    static CheatManager* Instance() { return instance_.Get(); }
    // Symbol strings of the letters a-z and digits 0-9 (36 entries), built by the first instance.
    static const MorseCodeMap* morseCodeMap() { return morseCodeMap_.get(); }

    float cheatSignalTimer = 0.0f;
    std::string currentCheatSignal;
    std::string currentCheatWord;

    void AddCheatSignal(char symbol);

protected:
    void OnCreate() override;
    void OnDestroying() override;
    void OnFrame() override;

private:
    void DecodeSignal();

    static Engine::Handle<CheatManager> instance_;
    static std::unique_ptr<const MorseCodeMap> morseCodeMap_;
};
