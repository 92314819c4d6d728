#include "debug/WinAtFrame.h"

#include "engine/core/Scene.h"
#include "manager/GameManager.h"
#include "platform/Log.h"

void WinAtFrame::Update() {
    if (done) {
        return;
    }
    if (FrameCount() < Frame) {
        // It counts frames: a window must not idle before the one it waits for.
        GetScene().RequestNextFrame();
        return;
    }
    done = true;
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        Platform::Log::Info("WinAtFrame.Update - the celebration plays at frame : " +
                            std::to_string(FrameCount()));
        manager->FakeGameWin();
    } else {
        Platform::Log::Warning("WinAtFrame.Update - no game manager");
    }
    SetEnabled(false);
}
