#include "content/sound/SoundScene.h"

#include "content/sound/CardSounds.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "sound/AudioSource.h"
#include "sound/SoundManager.h"

namespace Content {

SoundManager& SoundScene::Build(Engine::Scene& scene, Engine::SceneObject* parent) {
    // The manager's Awake must see its lists and source already set.
    Engine::BuildScope scope(scene);
    Engine::SceneObject& object = scene.CreateObject("SoundManager", parent);
    AudioSource& source = object.AddComponent<AudioSource>();
    SoundManager& manager = object.AddComponent<SoundManager>();
    manager.SetManagerSource(&source);
    // Made once the first picture is on screen (or at the first sound, if that comes sooner): the
    // first picture needs none of them, and a few cores have better to do before it.
    manager.ClipMaker = [](SoundManager& self) { CardSounds::Fill(self, Engine::TaskRunner::Inline()); };
    scene.Later([manager = Engine::Ref<SoundManager>(&manager)] {
        if (manager) {
            manager->MakeClips();
        }
    });
    return manager;
}

} // namespace Content
