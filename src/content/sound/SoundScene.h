#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine
class SoundManager;

namespace Content {

// The sound part of the scene: an object "SoundManager" carrying the manager and its audio source,
// with the card sounds made and registered on the audio output once the first picture is shown
// (the scene's later work), or at the first sound played if that is sooner. The volume stays 1 until the
// profile is loaded and applies its own.
class SoundScene {
public:
    // When a sound manager already exists the new one removes itself at the end of the frame.
    static SoundManager& Build(Engine::Scene& scene, Engine::SceneObject* parent = nullptr);
};

} // namespace Content
