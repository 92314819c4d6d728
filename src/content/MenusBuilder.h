#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/BoardLayout.h"
#include "content/IconPicture.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "manager/GameManager.h"
#include "ui/AnimationButton.h"
#include "ui/AnimationSelectionUI.h"
#include "ui/BackRouter.h"
#include "ui/ConfirmDialog.h"
#include "ui/InGameUI.h"
#include "ui/ProfileOptionToggle.h"
#include "ui/SoundOptionsUI.h"
#include "ui/StatisticsUI.h"
#include "ui/VolumeSpeaker.h"

namespace Content {

// Builds the menus' canvas and the two menus, and binds the bar's collection and sound buttons:
//
//   menu canvas (sort order above the locker's, below a preview's popup)
//     backdrops of the two menus (full screen, catching every press; hidden)
//     content (fitted to the safe area) > frame (at most the reference width)
//       collection panel: title and close, summary, one button per win animation, the random
//                         toggle and its hint, "Close"
//       sound panel:      title and close, "Statistics" and "Restart this deal", speaker and volume, the
//       slider, the
//                         options, "Close"
//       statistics panel: title and close, the figures, the latest games, "Reset statistics",
//                         "Close"
class MenusBuilder {
public:
    struct Menus {
        Engine::Ref<Engine::Canvas> MenuCanvas;
        Engine::Ref<Quorvel::UI::InGameUI> InGame;
        Engine::Ref<Quorvel::UI::AnimationSelectionUI> Selection;
        Engine::Ref<Quorvel::UI::SoundOptionsUI> Sound;
        std::vector<Engine::Ref<Quorvel::UI::AnimationButton>> AnimationButtons;
        Engine::Ref<Engine::Toggle> RandomToggle;
        Engine::Ref<Engine::Slider> VolumeSlider;
        // The sound menu's speaker, beside the volume.
        Engine::Ref<Quorvel::UI::VolumeSpeaker> Speaker;
        Engine::Ref<Engine::Button> SelectionClose;
        Engine::Ref<Engine::Button> SelectionCloseIcon;
        Engine::Ref<Engine::Button> SoundClose;
        Engine::Ref<Engine::Button> SoundCloseIcon;
        // The options under the volume, from the top.
        std::vector<Engine::Ref<Engine::Toggle>> OptionToggles;
        // The rule of the next deal: the row's button and the name it shows.
        Engine::Ref<Engine::Button> DealRule;
        Engine::Ref<Engine::Label> DealRuleName;
        // "Restart this deal" in the options panel, and its question.
        Engine::Ref<Engine::Button> RestartDeal;
        Engine::Ref<Quorvel::UI::ConfirmDialog> RestartDealConfirm;
        // The statistics panel, opened from the options panel.
        Engine::Ref<Quorvel::UI::StatisticsUI> Statistics;
        Engine::Ref<Engine::Button> StatisticsOpen;
        Engine::Ref<Engine::Button> StatisticsClose;
        Engine::Ref<Engine::Button> StatisticsCloseIcon;
        Engine::Ref<Engine::Button> StatisticsReset;
        Engine::Ref<Quorvel::UI::ConfirmDialog> StatisticsResetConfirm;
        // The figures' values, in reading order: played, won, lost, win rate, streak, best
        // streak, fastest win, fewest moves.
        std::vector<Engine::Ref<Engine::Label>> StatisticsFigures;
    };

    // One collection button per name, in index order. `manager` is the game manager whose lock and
    // profile the bar's menu buttons follow; `back` closes the open menu (and a preview above the
    // collection).
    static Menus Build(Engine::Scene& scene, const BoardLayout& layout,
                       const std::vector<std::string>& animationNames,
                       const Engine::Ref<Quorvel::Manager::GameManager>& manager,
                       const Engine::Ref<Quorvel::UI::BackRouter>& back);

private:
    struct Panel {
        Engine::SceneObject* Object = nullptr;
        float Height = 0.0f;
    };

    static Engine::SceneObject& BuildBackdrop(Engine::Scene& scene, Engine::SceneObject& canvas,
                                              std::string_view name);
    static Panel BuildPanel(Engine::Scene& scene, Engine::SceneObject& frame, std::string_view name);
    // Adds a row of the given height to the panel's column and counts it in the panel's height.
    static Engine::SceneObject& AddRow(Engine::Scene& scene, Panel& panel, std::string_view name,
                                       float height);
    static void FinishPanel(Panel& panel);
    // The title with a close icon at its right; returns the icon's button.
    static Engine::Button& BuildHeader(Engine::Scene& scene, Panel& panel, std::string_view title);
    static Engine::Button& BuildCloseRow(Engine::Scene& scene, Panel& panel);
    static Engine::Button& BuildTextButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                           std::string_view name, std::string_view text, float width,
                                           float height);
    static Engine::Image& AddIcon(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view name,
                                  IconPicture::Drawing drawing);

    static void BuildSelection(Engine::Scene& scene, Engine::SceneObject& canvas, Engine::SceneObject& frame,
                               const std::vector<std::string>& names, Menus& menus);
    static Quorvel::UI::AnimationButton& BuildAnimationButton(Engine::Scene& scene, Engine::SceneObject& row,
                                                              int index, int columns, const std::string& name,
                                                              float fontSize);
    // An animation button's width on the reference-wide panel, and the name's insets in it.
    static float ItemWidth(int columns);
    static float NameLeft();
    static float NameRight();
    // The name font's size, made smaller (down to a floor) until the name fits the width.
    static float FittingFontSize(Engine::Scene& scene, const std::string& text, float width);
    // A row that is a switch as a whole: box, check and text.
    struct ToggleRow {
        Engine::SceneObject& Object;
        Engine::Toggle& Switch;
        Engine::Image& BoxFace;
        Engine::Image& Check;
        Engine::Label& Label;
    };
    static ToggleRow BuildToggleRow(Engine::Scene& scene, Panel& panel, std::string_view name,
                                    std::string_view text);
    static void BuildRandomToggle(Engine::Scene& scene, Panel& panel, Menus& menus);
    static void BuildOptions(Engine::Scene& scene, Panel& panel, Menus& menus);
    static void BuildRuleRow(Engine::Scene& scene, Panel& panel, Menus& menus);
    static void BuildSound(Engine::Scene& scene, Engine::SceneObject& canvas, Engine::SceneObject& frame,
                           Menus& menus);
    // The player's figures, the strip of the latest games and the win-rate chart, "Reset
    // statistics" (asked first) and "Close".
    static void BuildStatistics(Engine::Scene& scene, Engine::SceneObject& canvas, Engine::SceneObject& frame,
                                Menus& menus);
    static void Bind(const BoardLayout& layout, Menus& menus,
                     const Engine::Ref<Quorvel::Manager::GameManager>& manager);
};

} // namespace Content
