/*
 * Owns the current game, the player profile and the statistics, and carries moves from input to
 * the board's views. Start-up runs over several frames in StartupRoutine; later deals go through
 * DealGame, and both install the game with SetGame. A tapped card passes from AutoPlayCard through
 * a flight to OnCardTravelAnimationEnd and PerformMove, and a win raised by the game arrives at
 * OnGameWin. Profile and statistics share one preference store, in which a value that is set waits
 * for a later Save.
 */
#include "manager/GameManager.h"

#include <algorithm>

#include "controller/DrawMove.h"
#include "controller/Game.h"
#include "controller/PlayerProfile.h"
#include "controller/Statistics.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "controller/solver/WinnableDeal.h"
#include "debug/DebugCanvas.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "manager/WinAnimationManager.h"
#include "model/GameModelJson.h"
#include "model/PlayerProfileModelJson.h"
#include "model/StatisticsModelJson.h"
#include "platform/AsideFile.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "sound/SoundManager.h"
#include "view/AutoWinAnimation.h"
#include "view/CardSizeGetter.h"
#include "view/CardTravelAnimation.h"
#include "view/CardView.h"
#include "view/GameDistributionAnimation.h"
#include "view/UndoFlight.h"

namespace Quorvel::Manager {

using Controller::PlayerMove;

namespace {

constexpr const char* SAVE_KEY = Controller::Game::PLAYER_PREF_SAVE_JSON;
constexpr const char* PROFILE_KEY = Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE;
constexpr const char* STATISTICS_KEY = Controller::Statistics::PLAYER_PREF_STATISTICS;

} // namespace

// Defined in this file, where Game, PlayerProfile and Statistics are complete types, as their
// unique_ptr members need in order to delete them.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// --- creation and start-up

void GameManager::Awake() {
    // Applied even by a second manager that then goes away.
    InitApplication();
    // A manager whose claim is refused destroys its own object, so the first one stays the
    // instance.
    if (!ClaimInstance(this)) {
        GetScene().Destroy(Object());
    }
}

void GameManager::InitApplication() {
    Engine::Screen& screen = GetScene().GetScreen();
    screen.SetTargetFrameRate(TARGET_FRAME_RATE);
    screen.SetAutorotateToPortrait(true);
    screen.SetOrientation(Engine::ScreenOrientation::Portrait);
}

void GameManager::Start() {
    StartRoutine(StartupRoutine());
}

Engine::Routine GameManager::StartupRoutine() {
    // One step per frame; the locker canvas covers the board meanwhile, the counter untouched.
    PerformLock();
    // The profile comes before ObtainGame, which takes the level, the rule and the winnable-deal
    // choice from it when it has to deal.
    LoadPlayerProfile();
    LoadStatistics();
    co_await Engine::NextFrame();

    InsureSafeZone();
    if (View::CardSizeGetter* sizes = View::CardSizeGetter::Instance()) {
        sizes->SetupCardSize();
    }
    co_await Engine::NextFrame();

    ObtainGame();
    SetupCardStacks();
    co_await Engine::NextFrame();

    co_await Engine::NextFrame();
    co_await Engine::NextFrame();

    UpdateCardStackView();
    co_await Engine::NextFrame();

    co_await Engine::NextFrame();

    SetupDrawnCardSize();
    PerformUnlock();
    startupDone = true;
    Platform::Log::Info("GameManager.StartupRoutine - the board is ready");
    // Left to the end, so that a restored game that is already won gets its celebration or popup
    // over a board that is bound, drawn and unlocked.
    ResumeWonGame();
}

void GameManager::OnDestroy() {
    // The game must not keep a listener for a manager that is going away. A token of 0 means that
    // there is no subscription.
    if (game != nullptr && winToken != 0) {
        game->OnGameWin.Unsubscribe(winToken);
        winToken = 0;
    }
    ReleaseInstance(this);
}

// --- the game

void GameManager::ObtainGame() {
    Platform::IPreferenceStore& store = Platform::Services::Preferences();
    // A new game is dealt in three cases: no saved key, text that Read refuses, and a model whose
    // game is not playable. In the last two the stored text is kept aside before the new deal is
    // stored.
    if (store.HasKey(SAVE_KEY)) {
        std::string text = store.GetString(SAVE_KEY);
        if (std::optional<Model::GameModel> model = Model::GameModelJson::Read(text)) {
            auto restored = std::make_unique<Controller::Game>(std::move(*model));
            if (restored->IsPlayable()) {
                SetGame(std::move(restored));
                return;
            }
            Platform::Log::Warning(
                "GameManager.ObtainGame - the saved game cannot be restored, a new game is "
                "dealt");
        }
        KeepUnreadableSavedGame(text);
    }
    // Without a profile, a default-constructed one supplies the starting level.
    int level = playerProfile != nullptr ? playerProfile->CurrentHandicapLevel
                                         : Controller::PlayerProfile().CurrentHandicapLevel;
    SetGame(DealNewGame(level));
    StoreDealtGame();
}

void GameManager::StoreDealtGame() {
    // Stored before its first move, so that a restart gives back this deal and not another one.
    if (game != nullptr) {
        game->StageGameModel();
    }
    // This save also carries the staged game to storage. Without a profile it does nothing, and
    // the game stays staged until another Save.
    SavePlayerProfile();
}

std::unique_ptr<Controller::Game> GameManager::DealNewGame(int level) const {
    Model::RuleSetModel rule;
    if (playerProfile != nullptr) {
        // Without a profile the rule set keeps its default type, and the plain deal at the end is
        // used.
        rule.Type = playerProfile->NextDealRule;
    }
    if (playerProfile != nullptr && playerProfile->WinnableDeals) {
        return Controller::WinnableDeal::Deal(level, Controller::WinnableDeal::BUDGET_MS, {}, rule).Dealt;
    }
    return std::make_unique<Controller::Game>(rule, 0, level);
}

void GameManager::KeepUnreadableSavedGame(const std::string& text) {
    // The next move overwrites the key: the player's text is kept beside the store first.
    std::string reason;
    // A failure to keep the text is only logged; the caller deals a new game either way.
    if (std::optional<std::filesystem::path> file = Platform::AsideFile::Keep(SAVE_KEY, text, reason)) {
        Platform::Log::Error("GameManager.ObtainGame - the unreadable saved game is kept in : " +
                             file->string());
    } else {
        Platform::Log::Error("GameManager.ObtainGame - the unreadable saved game could not be kept : " +
                             reason);
    }
}

void GameManager::SetGame(std::unique_ptr<Controller::Game> newGame) {
    if (game != nullptr) {
        if (winToken != 0) {
            // Done while the old game still exists, since the assignment further down destroys it.
            // Setting the token to 0 keeps OnDestroy from unsubscribing it a second time.
            game->OnGameWin.Unsubscribe(winToken);
            winToken = 0;
        }
        // While the old game's cards are still alive.
        ReleaseCardsInMotion();
    }
    game = std::move(newGame);
    // Goes up at every replacement, so code that noted an earlier number can tell that the game
    // has changed since.
    ++gameGeneration;
    if (game != nullptr) {
        // The listener holds a Ref and tests it, so a win raised after the manager is gone does
        // nothing.
        winToken = game->OnGameWin.Subscribe([self = Engine::Ref<GameManager>(this)] {
            if (self) {
                self->OnGameWin();
            }
        });
    }
}

void GameManager::ReleaseCardsInMotion() {
    // Walks a copy, so that a Cancel that leads to UnregisterCardTravelEvents, which erases from
    // the list, cannot upset the loop.
    for (const TravelSubscription& subscription : std::vector<TravelSubscription>(travelSubscriptions)) {
        if (View::CardTravelAnimation* flight = subscription.Flight.Get()) {
            flight->Cancel();
        }
    }
    travelSubscriptions.clear();
    Engine::RectTransform* layer = DraggedCardRect.Get();
    if (layer == nullptr) {
        return;
    }
    // Dragged and flying cards sit under the moving-cards layer: bring every one home.
    std::vector<Engine::Ref<View::CardView>> inMotion;
    // Views are gathered before any is moved, because a card leaving the layer during this loop
    // would shift the child indices. With children 0, 1 and 2, taking 0 away makes the old 1 the
    // new 0 while i goes on to 1, and that card would be missed.
    for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
        if (auto* view = layer->GetChild(i).GetComponent<View::CardView>()) {
            inMotion.emplace_back(view);
        }
    }
    for (const Engine::Ref<View::CardView>& ref : inMotion) {
        View::CardView* view = ref.Get();
        if (view == nullptr) {
            continue;
        }
        std::vector<View::CardTravelAnimation*> flights;
        // A card can carry several flights, as AutoPlayCard adds a new component each time. All
        // are cancelled before the card goes home, or one still running could move it away again.
        view->Object().GetComponents(flights);
        for (View::CardTravelAnimation* flight : flights) {
            flight->Cancel();
        }
        view->ReturnToStackView();
    }
}

void GameManager::StartNewGame() {
    Platform::Log::Info("GameManager.StartNewGame");
    if (WinAnimationManager* celebration = WinAnimationManager::Instance()) {
        celebration->HideWinPopup();
    }
    if (game != nullptr && playerProfile != nullptr) {
        // A won game asks the profile for a step down, bounded by MinHandicapLevel; an unwon one
        // asks for a step up, but only after more than MOVES_FOR_HANDICAP_RISE moves, so exactly
        // that many changes nothing. This precedes reading the level below, so the new deal
        // already uses the result.
        if (game->IsWon()) {
            playerProfile->DownCurrentHandicapLevel(HandicapStep, MinHandicapLevel);
        } else if (game->PlayerMoves().size() > MOVES_FOR_HANDICAP_RISE) {
            playerProfile->UpCurrentHandicapLevel(HandicapStep, MaxHandicapLevel);
        }
    }
    int level = playerProfile != nullptr ? playerProfile->CurrentHandicapLevel
                                         : Controller::PlayerProfile().CurrentHandicapLevel;
    DealGame(DealNewGame(level));
}

// Uses the level the game was dealt with, not the profile's current one. It goes through DealGame
// like a new game, so leaving an unwon game with moves counts as a loss here too.
void GameManager::RestartDeal() {
    if (game == nullptr || game->RuleSet() == nullptr) {
        return;
    }
    Platform::Log::Info("GameManager.RestartDeal - seed : " + std::to_string(game->Deck().Seed));
    if (WinAnimationManager* celebration = WinAnimationManager::Instance()) {
        celebration->HideWinPopup();
    }
    // The same seed and easing deal the same board; the level of the next deal is left as it is.
    DealGame(std::make_unique<Controller::Game>(game->RuleSet()->RuleSetModel(), game->Deck().Seed,
                                                game->HandicapLevel));
}

void GameManager::DealGame(std::unique_ptr<Controller::Game> dealt) {
    // Must run before SetGame, because it reads the moves and the win state of the game being
    // left. The statistics it stages are written out by the save in StoreDealtGame.
    RecordLeftGame();
    // A deal still running would go on flying the new game's cards: it ends here, and the new
    // game gets a deal of its own below.
    if (View::GameDistributionAnimation* deal = StartingAnimation.Get()) {
        deal->StopAnimation();
    }
    // The old game is dropped; the new deal takes its key in the save that stores the level and
    // the count of the game left.
    SetGame(std::move(dealt));
    StoreDealtGame();
    // Until this runs the views still hold the stacks of the game just dropped, so no redraw or
    // view lookup may come between SetGame and this call.
    SetupCardStacks();
    UpdateCardStackView();
    if (View::GameDistributionAnimation* deal = StartingAnimation.Get()) {
        deal->StartAnimation();
    }
    if (View::AutoWinAnimation* run = AutoWinAnimation.Get()) {
        run->Reset();
    }
}

void GameManager::SetupCardStacks() {
    if (game != nullptr) {
        boardViews.SetupCardStacks(*game);
    }
}

void GameManager::OnGameWin() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayWin();
    }
    if (WinAnimationManager* celebration = WinAnimationManager::Instance()) {
        celebration->ShowWinCanvas();
    }
}

void GameManager::ResumeWonGame() {
    WinAnimationManager* celebration = WinAnimationManager::Instance();
    if (game == nullptr || !game->IsWon() || celebration == nullptr) {
        return;
    }
    // Tells a win stored before its celebration from one already celebrated: the first gets the
    // sound and the full win canvas, the second only the popup.
    if (game->CelebrationOwed()) {
        Platform::Log::Info("GameManager.ResumeWonGame - the win was not celebrated yet");
        OnGameWin();
    } else {
        celebration->ShowWonPopup();
    }
}

// --- the profile

void GameManager::LoadPlayerProfile() {
    playerProfile.reset();
    Platform::IPreferenceStore& store = Platform::Services::Preferences();
    if (store.HasKey(PROFILE_KEY)) {
        const std::string text = store.GetString(PROFILE_KEY);
        std::optional<Model::PlayerProfileModel> model = Model::PlayerProfileModelJson::Read(text);
        if (!model) {
            // The next save overwrites the key: the player's text is kept beside the store first,
            // and whatever of it still reads (the unlocked animations, say) is kept in play.
            KeepUnreadableProfile(text);
            model = Model::PlayerProfileModelJson::Salvage(text);
        }
        playerProfile = std::make_unique<Controller::PlayerProfile>(*model);
    }
    if (playerProfile == nullptr) {
        playerProfile = std::make_unique<Controller::PlayerProfile>();
    }
    playerProfile->SetAsCurrentInstance();
    // The start option only turns the setting on, never off. A profile that already has it is not
    // saved again.
    if (WinnableDealsAtStart && !playerProfile->WinnableDeals) {
        playerProfile->WinnableDeals = true;
        SavePlayerProfile();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetAudioSourceVolume(playerProfile->SoundVolume);
    }
}

void GameManager::KeepUnreadableProfile(const std::string& text) {
    std::string reason;
    if (std::optional<std::filesystem::path> file = Platform::AsideFile::Keep(PROFILE_KEY, text, reason)) {
        Platform::Log::Error("GameManager.LoadPlayerProfile - the unreadable profile is kept in : " +
                             file->string());
    } else {
        Platform::Log::Error("GameManager.LoadPlayerProfile - the unreadable profile could not be kept : " +
                             reason);
    }
}

void GameManager::SavePlayerProfile() {
    if (playerProfile == nullptr) {
        return;
    }
    // When Write gives no text, the stored profile is left as it was. Save acts on the whole
    // store, so statistics staged earlier go out with the profile.
    if (std::optional<std::string> text = Model::PlayerProfileModelJson::Write(playerProfile->ToModel())) {
        Platform::IPreferenceStore& store = Platform::Services::Preferences();
        store.SetString(PROFILE_KEY, *text);
        store.Save();
    }
}

void GameManager::ClearPlayerProfile() {
    playerProfile = std::make_unique<Controller::PlayerProfile>();
    // Has to follow the replacement, since the assignment above destroys the profile that was
    // current until then.
    playerProfile->SetAsCurrentInstance();
    SavePlayerProfile();
}

// --- statistics

void GameManager::LoadStatistics() {
    Platform::IPreferenceStore& store = Platform::Services::Preferences();
    std::optional<Model::StatisticsModel> model;
    if (store.HasKey(STATISTICS_KEY)) {
        model = Model::StatisticsModelJson::Read(store.GetString(STATISTICS_KEY));
    }
    // A missing key and text that Read refuses both end in a default model, so statistics exist
    // after every load.
    statistics = std::make_unique<Controller::Statistics>(model.value_or(Model::StatisticsModel{}));
}

// Sets the value without saving, so the caller decides when it is written: ResetStatistics saves
// at once, while DealGame relies on the profile save that follows.
void GameManager::StageStatistics() {
    if (statistics != nullptr) {
        Platform::Services::Preferences().SetString(STATISTICS_KEY,
                                                    Model::StatisticsModelJson::Write(statistics->ToModel()));
    }
}

// Adds a win on every call without asking whether the game is won or already counted. The caller
// has to see to that, as RecordLeftGame does with MarkCelebrationHeld.
void GameManager::RecordWin() {
    if (game == nullptr || statistics == nullptr) {
        return;
    }
    statistics->RecordWin(game->PlayMilliseconds(), static_cast<std::int32_t>(game->PlayerMoves().size()));
    StageStatistics();
}

void GameManager::RecordLeftGame() {
    if (game == nullptr || statistics == nullptr) {
        return;
    }
    // A won game was counted when its celebration began, unless it is left before that.
    if (game->IsWon()) {
        if (game->MarkCelebrationHeld()) {
            RecordWin();
        }
    } else if (!game->PlayerMoves().empty()) {
        // Only a game with at least one move counts as a loss; a fresh deal replaced untouched
        // leaves the statistics alone.
        statistics->RecordLoss();
        StageStatistics();
    }
}

void GameManager::ResetStatistics() {
    if (statistics == nullptr) {
        return;
    }
    statistics->Reset();
    StageStatistics();
    Platform::Services::Preferences().Save();
}

// --- keys

void GameManager::UndoOnBack() {
    // UndoMove repeats the lock and held-card tests; here they also keep the log line from
    // appearing for a press made while input is locked or a card is held.
    if (game != nullptr && !IsLocked() && !IsCardHeld()) {
        Platform::Log::Info("GameManager.Update - Escape key pressed");
        UndoMove();
    }
}

void GameManager::Update() {
    const Engine::Input& input = GetScene().GetInput();
    if (DeleteKeyEnabled && input.GetKeyDown(Engine::Key::D)) {
        Platform::IPreferenceStore& store = Platform::Services::Preferences();
        // Removes the stored game only. The game in play goes on, and the profile and statistics
        // keys are not touched.
        if (store.HasKey(SAVE_KEY)) {
            store.DeleteKey(SAVE_KEY);
            store.Save();
            Platform::Log::Info("GameManager.Update - D key pressed, stored preferences cleaned");
        }
    }
}

// --- play actions

void GameManager::UndoMove() {
    if (game == nullptr || game->IsWon() || IsLocked() || IsCardHeld()) {
        return;
    }
    // The undone cards fly back as a tapped card flies forward; the previous undo's are landed
    // first (nothing else moves while input is free and no card is held).
    ReleaseCardsInMotion();
    UpdateCardStackView();
    // The snapshot belongs between the first redraw and the undo: it records where the cards are
    // shown before they move. The second redraw puts them in their new places, and FlyBack then
    // has both ends of each flight.
    const View::UndoFlight::Snapshot shown = View::UndoFlight::Take(*this);
    game->UndoMove();
    UpdateCardStackView();
    View::UndoFlight::FlyBack(*this, shown,
                              TapFlightDuration.value_or(View::CardTravelAnimation::DEFAULT_DURATION));
}

bool GameManager::UndoMoves(std::size_t count) {
    if (game == nullptr || game->IsWon() || IsLocked() || IsCardHeld()) {
        return false;
    }
    // Stops early when the moves run out: with a count of 5 and three moves made, three are undone
    // and the result is still true. There are no flights, just one redraw for the whole batch.
    for (std::size_t i = 0; i < count && !game->PlayerMoves().empty(); ++i) {
        game->UndoMove();
    }
    UpdateCardStackView();
    return true;
}

void GameManager::DrawCard() {
    if (game == nullptr || !game->Active || game->DrawStack() == nullptr || game->RuleSet() == nullptr ||
        !game->RuleSet()->DrawMoveAllowed() || IsCardHeld()) {
        return;
    }
    // The draw goes straight to the game, without a flight and without PerformMove, and this
    // method does not redraw the views itself.
    game->DoMove(std::make_unique<Controller::DrawMove>(game->DrawStack(), game->RuleSet()));
}

void GameManager::AutoPlayCard(Controller::Card* card, std::optional<float> animationDuration) {
    if (card == nullptr || game == nullptr || game->RuleSet() == nullptr || IsCardHeld()) {
        return;
    }
    // The move is chosen now but performed only on landing; until then the flight owns it. Each
    // early return below drops the move and leaves the game unchanged.
    std::unique_ptr<PlayerMove> move = game->DetermineAutoMove(card);
    if (move == nullptr) {
        Platform::Log::Info("GameManager.AutoPlayCard - Move not available for card : " + card->ToString());
        return;
    }
    // A draw is given no destination, so GetCardStackView returns none and the method ends without
    // starting a flight.
    const Controller::CardStack* destination =
        move->Kind() == Quorvel::Model::PlayerMoveKind::Draw ? nullptr : move->Destination();
    View::CardView* view = GetCardView(card);
    if (view == nullptr) {
        return;
    }
    View::CardStackView* target = GetCardStackView(destination);
    if (target == nullptr) {
        return;
    }
    Engine::SceneObject& object = view->Object();
    object.SetActive(true);
    std::vector<View::CardTravelAnimation*> previous;
    object.GetComponents(previous);
    // Earlier flights of this card end before the new one is added, so that two do not move the
    // same card at once.
    for (View::CardTravelAnimation* flight : previous) {
        flight->Cancel();
    }
    auto& flight = object.AddComponent<View::CardTravelAnimation>();
    flight.AnimationEase = View::EaseCurve::InOut({0.0f, 0.0f}, {1.0f, 1.0f});
    flight.Manager = this;
    // Flights still in the air when the game is replaced are cancelled (ReleaseCardsInMotion), so a
    // landing always belongs to the current game.
    Engine::ListenerId listener = flight.OnCardTravelAnimationEnd.AddListener(
        [self = Engine::Ref<GameManager>(this)](std::unique_ptr<PlayerMove>& landed) {
            if (self) {
                self->OnCardTravelAnimationEnd(std::move(landed));
            }
        });
    // The flight is recorded with its listener id: ReleaseCardsInMotion needs the flight to cancel
    // it, and UnregisterCardTravelEvents needs the id to remove the listener.
    travelSubscriptions.push_back({Engine::Ref<View::CardTravelAnimation>(&flight), listener});
    // The caller's duration comes first, then TapFlightDuration; with neither, the flight keeps
    // its own. For instance, 0.1 from the caller and 0.3 in TapFlightDuration give 0.1.
    if (std::optional<float> duration = animationDuration ? animationDuration : TapFlightDuration) {
        flight.Duration = *duration;
    }
    // Ownership of the move passes to the flight here, so the local pointer must not be used
    // afterwards.
    flight.SetTarget(target, std::move(move));
    flight.StartAnimation();
    flight.SetEnabled(true);
}

void GameManager::OnCardTravelAnimationEnd(std::unique_ptr<PlayerMove> playerMove) {
    PerformMove(std::move(playerMove));
    // Runs whether or not the move was accepted, so the views follow the game's state even after a
    // refused landing.
    UpdateCardStackView();
    if (DebugCanvas* panel = DebugCanvas::Instance()) {
        panel->UpdateStatus();
    }
}

// Takes ownership of the move and returns whether the game accepted it. Without a game or a move
// it returns false, and the finishing run is not told.
bool GameManager::PerformMove(std::unique_ptr<PlayerMove> playerMove) {
    if (game == nullptr || playerMove == nullptr) {
        return false;
    }
    // Read before the hand-over: the game raises its win event inside DoMove, and what the win
    // handler does may drop the move together with its game.
    const bool toFoundation =
        playerMove != nullptr && playerMove->Kind() == Quorvel::Model::PlayerMoveKind::ToAceStack;
    bool done = game->DoMove(std::move(playerMove));
    // The finishing run is told of a refused move too.
    if (toFoundation && AutoWinAnimation) {
        AutoWinAnimation->OnCardStored();
    }
    return done;
}

void GameManager::UnregisterCardTravelEvents(View::CardTravelAnimation& cta) {
    // Drops this flight's entries along with their listeners, and also clears entries whose flight
    // no longer exists, which have no listener left to remove. Entries of other live flights stay.
    std::erase_if(travelSubscriptions, [&cta](const TravelSubscription& subscription) {
        View::CardTravelAnimation* flight = subscription.Flight.Get();
        if (flight == &cta) {
            cta.OnCardTravelAnimationEnd.RemoveListener(subscription.Listener);
            return true;
        }
        return flight == nullptr;
    });
}

void GameManager::AutoWinAnimationStoreCard(const PlayerMove* playerMove) {
    // PerformMove already tells the finishing run about a foundation move, so calling this for the
    // same move would tell it twice.
    if (!AutoWinAnimation || playerMove == nullptr ||
        playerMove->Kind() != Quorvel::Model::PlayerMoveKind::ToAceStack) {
        return;
    }
    AutoWinAnimation->OnCardStored();
}

// --- card size and safe area

void GameManager::SetCardSize(Engine::Vector2 cardSize) {
    // The first size wins: after 100 by 140, a later call with 120 by 168 changes nothing.
    if (!cardSizeSet) {
        _cardSize = cardSize;
        cardSizeSet = true;
    }
}

void GameManager::InsureSafeZone() {
    Engine::RectTransform* zone = PlayZone.Get();
    Engine::Canvas* canvas = GameCanvas.Get();
    if (zone == nullptr || canvas == nullptr) {
        return;
    }
    Engine::Rect safe = GetScene().GetScreen().SafeArea();
    Engine::Rect pixels = canvas->PixelRect();
    // A canvas without width or height would make the divisions below meaningless, so the zone
    // keeps its present anchors.
    if (pixels.Width <= 0.0f || pixels.Height <= 0.0f) {
        return;
    }
    // Anchors are fractions of the canvas. On a canvas 2400 pixels high, a safe area starting at
    // 100 with a height of 2200 gives about 0.042 for the lower edge and 2300 / 2400, about 0.958,
    // for the upper one.
    zone->SetAnchors({safe.X / pixels.Width, safe.Y / pixels.Height},
                     {(safe.X + safe.Width) / pixels.Width, (safe.Y + safe.Height) / pixels.Height});
}

} // namespace Quorvel::Manager
