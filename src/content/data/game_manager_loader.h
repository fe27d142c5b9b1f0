// game_manager.json: the game manager's configuration (links, hashtag, reminders,
// leaderboard rows, release number, connectivity probe).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "core/leaderboard_data.h"
#include "core/z_game_mgr_config.h"

// Every reminder is scheduled under this identifier, so it is the one to withdraw.
inline constexpr int kReminderNotificationId = 1;
// The probe reads this many characters of its page.
inline constexpr std::size_t kProbeReadLength = 80;

void from_json(const nlohmann::json& json, LeaderboardData& row);
void from_json(const nlohmann::json& json, ZGameMgrConfig& config);

ZGameMgrConfig loadGameManager(std::string_view text, std::string_view fileName);
