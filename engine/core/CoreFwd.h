#pragma once

// Forward declarations of the core module's types, for headers that only name them.

namespace Engine {

class Anchored;
class Asset;
class Clock;
class Component;
class DataFolders;
class FieldType;
class MainThreadQueue;
struct PersistentCall;
class RecordInfo;
class Scene;
class SceneObject;
class TaskScheduler;
class Time;
class Transform;
class TypeInfo;
class TypeLineage;
class TypeRegistry;
class World;

}  // namespace Engine
