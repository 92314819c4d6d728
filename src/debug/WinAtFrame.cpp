#include "debug/WinAtFrame.h"

#include "manager/GameManager.h"
#include "platform/Log.h"

void WinAtFrame::Update() {
    if (done || FrameCount() < Frame) {
        return;
    }
    done = true;
    if (Quorvel::Manager::GameManager* manager = Quorvel::Manager::GameManager::Instance()) {
        Platform::Log::Info("WinAtFrame.Update - the celebration plays at frame : " +
                            std::to_string(FrameCount()));
        manager->FakeGameWin();
    } else {
        Platform::Log::Warning("WinAtFrame.Update - no game manager");
    }
    SetEnabled(false);
}
