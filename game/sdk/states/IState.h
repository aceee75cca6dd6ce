#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

namespace Kavora {

template <class T = void>
class IState;

// A screen state of the StateMachine: its screen (guiMain) is shown when the state is entered or
// resumed and hidden when it is suspended or left. Derived states override the hooks they need; a
// state whose screen is gone leaves it alone.
//
// IState<> is the plain state; IState<T> adds the static Instance of the state class T. States
// register with IState<> as their registered base:
//   registry.Register<PauseState, Kavora::IState<>>("PauseState");
template <>
class IState<void> : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::SceneObject> guiMain;

    virtual void onSuspend() { ShowScreen(false); }
    virtual void onResume() { ShowScreen(true); }
    virtual void onEnter() { ShowScreen(true); }
    virtual void onExit() { ShowScreen(false); }

private:
    void ShowScreen(bool shown);
};

// A state class T that can be reached as T::Instance(): the T component on the object of the last
// such state created. Any destroyed state of class T, and the application's quit, clear it.
template <class T>
class IState : public IState<> {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void OnCreate() override { instance_ = Object().template GetComponent<T>(); }
    void OnDestroying() override { instance_.Reset(); }
    void OnAppQuit() override { instance_.Reset(); }

private:
    static inline Engine::Handle<T> instance_;
};

}  // namespace Kavora
