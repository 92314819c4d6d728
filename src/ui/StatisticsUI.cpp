/*
 * Opens and closes the panel together with its backdrop; opening it while already open returns
 * before Fill runs again.
 */
#include "ui/StatisticsUI.h"

namespace Quorvel::UI {

void StatisticsUI::OpenMenu() {
    if (IsOpen()) {
        return;
    }
    MenuUI::OpenMenu();
    ShowBackdrop(Gradient, true);
    Refresh();
}

void StatisticsUI::CloseMenu() {
    MenuUI::CloseMenu();
    ShowBackdrop(Gradient, false);
}

void StatisticsUI::Refresh() {
    if (Fill) {
        Fill();
    }
}

} // namespace Quorvel::UI
