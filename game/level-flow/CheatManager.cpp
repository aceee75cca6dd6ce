/*
 * Turns a stream of Morse symbols into characters and checks them against the debug code as they
 * arrive. AddCheatSignal gathers symbols, OnFrame notices the pause that ends a character, and
 * DecodeSignal looks it up and either extends the entry, drops it or enables debug mode. One timer
 * measures both kinds of pause.
 */
#include "game/level-flow/CheatManager.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/time/Time.h"
#include "game/level-flow/GameApplication.h"

namespace {

// International Morse code, '0' a dot and '1' a dash.
std::unique_ptr<const CheatManager::MorseCodeMap> BuildMorseCodeMap() {
    return std::make_unique<const CheatManager::MorseCodeMap>(CheatManager::MorseCodeMap{
        {"01", 'a'},    {"1000", 'b'},  {"1010", 'c'},  {"100", 'd'},   {"0", 'e'},     {"0010", 'f'},
        {"110", 'g'},   {"0000", 'h'},  {"00", 'i'},    {"0111", 'j'},  {"101", 'k'},   {"0100", 'l'},
        {"11", 'm'},    {"10", 'n'},    {"111", 'o'},   {"0110", 'p'},  {"1101", 'q'},  {"010", 'r'},
        {"000", 's'},   {"1", 't'},     {"001", 'u'},   {"0001", 'v'},  {"011", 'w'},   {"1001", 'x'},
        {"1011", 'y'},  {"1100", 'z'},  {"11111", '0'}, {"01111", '1'}, {"00111", '2'}, {"00011", '3'},
        {"00001", '4'}, {"00000", '5'}, {"10000", '6'}, {"11000", '7'}, {"11100", '8'}, {"11110", '9'},
    });
}

}  // namespace

void CheatManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CheatManager, Engine::Component>("CheatManager")
        .Field("cheatSignalTimer", &CheatManager::cheatSignalTimer)
        .Field("currentCheatSignal", &CheatManager::currentCheatSignal)
        .Field("currentCheatWord", &CheatManager::currentCheatWord)
        .Method("AddCheatSignal", &CheatManager::AddCheatSignal);
}

Engine::Handle<CheatManager> CheatManager::instance_;
std::unique_ptr<const CheatManager::MorseCodeMap> CheatManager::morseCodeMap_;

void CheatManager::OnCreate() {
    instance_ = this;
    // The table is static and outlives the instance, so a later CheatManager reuses it.
    if (morseCodeMap_ == nullptr) {
        morseCodeMap_ = BuildMorseCodeMap();
    }
    currentCheatWord.clear();
    cheatSignalTimer = 0.0f;
    currentCheatSignal.clear();
}

void CheatManager::OnDestroying() {
    // A newer instance stays the instance.
    if (instance_.Get() == this) {
        instance_ = nullptr;
    }
}

void CheatManager::AddCheatSignal(char symbol) {
    currentCheatSignal += symbol;
    // A sixth symbol in a row discards itself, the five before it and the characters entered so
    // far.
    if (currentCheatSignal.size() > kMaxSymbols) {
        currentCheatSignal.clear();
        currentCheatWord.clear();
    }
    cheatSignalTimer = 0.0f;
}

void CheatManager::OnFrame() {
    const auto dt = static_cast<float>(GetWorld().GetTime().DeltaTime());
    // Pending symbols come first. After 0.5 seconds they are decoded and the timer restarts, so a
    // partial code is dropped 3 seconds later, about 3.5 seconds after the last symbol.
    if (!currentCheatSignal.empty()) {
        cheatSignalTimer += dt;
        if (cheatSignalTimer < CHEAT_LETTER_TIME) {
            return;
        }
        cheatSignalTimer = 0.0f;
        DecodeSignal();
    } else if (!currentCheatWord.empty()) {
        cheatSignalTimer += dt;
        if (cheatSignalTimer >= CHEAT_RESET_TIME) {
            cheatSignalTimer = 0.0f;
            currentCheatWord.clear();
        }
    }
}

void CheatManager::DecodeSignal() {
    const auto found = morseCodeMap_->find(currentCheatSignal);
    // Clearing the key is harmless to the result, since found points into the table.
    currentCheatSignal.clear();
    if (found == morseCodeMap_->end()) {
        currentCheatWord.clear();
        return;
    }
    currentCheatWord += found->second;
    // No GameApplication (a scene opened on its own) means no code: nothing can be completed.
    GameApplication* app = GameApplication::Instance();
    // The table yields lower-case letters and digits, so a code with other characters can never be
    // completed.
    const std::string code = app != nullptr ? app->GetDebugCode() : std::string();
    const std::size_t n = currentCheatWord.size();
    // The length test must come first to keep the index in range. Earlier characters passed on
    // their own turn, so the newest is enough: with code "ab", 'a' is kept and 'b' completes it.
    // An empty code fails here at once, which is why app cannot be null in the branch that enables
    // debug mode.
    if (n > code.size() || code[n - 1] != found->second) {
        currentCheatWord.clear();
    } else if (n == code.size()) {
        app->EnableDebugMode();
        currentCheatWord.clear();
    }
}
