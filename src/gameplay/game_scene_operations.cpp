/*
 * Makes the scene controller's methods callable by name, by entering them in an operation table
 * under "GameScene". Each entry pairs a name and its parameter kinds with a small body that
 * unpacks the arguments and calls the method. The add helpers wrap that body so that the current
 * scene is looked up when the operation runs, not when it is registered. The table can therefore
 * be filled before a scene exists and still serves a later one.
 */
#include "gameplay/game_scene_operations.h"

#include "gameplay/game_scene.h"

namespace {

using Args = std::vector<pm::OperationValue>;

// Depends on the parameter kinds declared beside the body: the index is not checked, and std::get
// throws when the value is of another kind.
int intAt(const Args& args, size_t i)
{
    return std::get<int>(args[i]);
}

// An operation of the scene's controller, found through its instance at each call.
void add(pm::OperationTable& table, std::string name, std::vector<pm::ParamKind> params,
         std::function<void(GameScene&, const Args&)> body, bool optional = false)
{
    table.add({"GameScene", std::move(name), std::move(params), optional,
               [body = std::move(body)](const Args& args) {
                   GameScene* scene = GameScene::instance;
                   // Without a scene the body is skipped, and false tells the caller that nothing
                   // ran.
                   if (!scene) return false;
                   body(*scene, args);
                   return true;
               }});
}

// Shorthand for operations without arguments: the member pointer is captured and applied to
// whichever scene is current.
void add(pm::OperationTable& table, std::string name, void (GameScene::*op)())
{
    add(table, std::move(name), {}, [op](GameScene& s, const Args&) { (s.*op)(); });
}

} // namespace

void addGameSceneOperations(pm::OperationTable& table)
{
    using pm::ParamKind;
    add(table, "SetupLevel", &GameScene::SetupLevel);
    add(table, "GameButtonCallback", {ParamKind::Int},
        [](GameScene& s, const Args& a) { s.GameButtonCallback(intAt(a, 0)); });
    add(table, "ShowReward", &GameScene::ShowReward);
    add(table, "ShowRewardedVideo", &GameScene::ShowRewardedVideo);
    add(table, "OpenLeaderboard", &GameScene::OpenLeaderboard);
    add(table, "OpenAchievements", &GameScene::OpenAchievements);
    add(table, "FollowUs", &GameScene::FollowUs);
    add(table, "LikeUs", &GameScene::LikeUs);
    add(table, "RateUs", &GameScene::RateUs);
    add(table, "MoreGames", &GameScene::MoreGames);
    add(table, "SharePhoto", &GameScene::SharePhoto);
    add(table, "ShareScreenshotWithText", {ParamKind::Text},
        [](GameScene& s, const Args& a) { s.ShareScreenshotWithText(std::get<std::string>(a[0])); });

    add(table, "ShowMessage", {ParamKind::Text, ParamKind::Int},
        [](GameScene& s, const Args& a) { s.ShowMessage(std::get<std::string>(a[0]), intAt(a, 1)); });
    add(table, "LevelMode_ShowSuccess", &GameScene::LevelMode_ShowSuccess);
    add(table, "Die", &GameScene::Die);
    add(table, "Score", {ParamKind::Int}, [](GameScene& s, const Args& a) { s.Score(intAt(a, 0)); });
    add(table, "trySetHighScore", &GameScene::trySetHighScore);
    add(table, "ShowResultsScreen", &GameScene::ShowResultsScreen);
    add(table, "ContinueLevel", &GameScene::ContinueLevel);
    add(table, "Play", &GameScene::Play);
    add(table, "ShowModeSelect", &GameScene::ShowModeSelect);
    add(table, "CloseModeSelect", &GameScene::CloseModeSelect);
    add(
        table, "ChangeMode", {ParamKind::Int},
        [](GameScene& s, const Args& a) {
            // The argument is declared optional, so the list may be empty here and must be tested
            // before intAt reads it.
            if (a.empty())
                s.ChangeMode();
            else
                s.ChangeMode(intAt(a, 0));
        },
        true);
    add(table, "Resume", &GameScene::Resume);
    add(table, "ResetCamera", &GameScene::ResetCamera);
    add(table, "setScoreText", {ParamKind::Int},
        [](GameScene& s, const Args& a) { s.setScoreText(intAt(a, 0)); });
}
