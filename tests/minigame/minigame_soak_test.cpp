// Two hundred minigames in a row, through the real fever-bar passage, with a bot that catches
// a random share of the coins (from none to all), and games of 200 coins and more among them:
// every game ends, every thrown coin leaves the flight list exactly once, no catch is counted
// twice, and the wallet grows by exactly the sum of the hauls.
#include <random>

#include "minigame_fixture.h"

namespace minigametest {
namespace {

using pm::Prefs;

TEST_F(MinigameGame, TwoHundredGamesInARowEndAndPayExactlyTheirHauls)
{
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int walletBefore = wallet();
    int hauls = 0;
    int perfect = 0;
    int longGames = 0;
    for (int game = 0; game < 200; ++game)
    {
        SCOPED_TRACE("game " + std::to_string(game));
        // Mostly short games; every twentieth one of 200 to 260 coins.
        const int size = game % 20 == 7 ? 200 + 20 * (game % 4) : 10 + 10 * static_cast<int>(unit(rng) * 4);
        longGames += size >= 200;
        Prefs::SetInt(PrefKeys::CatchCoinMinigameMax.text, size);
        // A share of none, all, or in between; and a catch height that varies.
        const double r = unit(rng);
        const double share = r < 0.1 ? 0.0 : r < 0.3 ? 1.0 : unit(rng);
        const float catchBelow = static_cast<float>(-6.0 + 12.0 * unit(rng));
        std::vector<bool> picks;
        for (int i = 0; i < size; ++i)
            picks.push_back(unit(rng) < share);

        enterMinigame();
        if (testing::Test::HasFatalFailure()) return;
        const GameLog log =
            play([&](int i) { return i < size && picks[static_cast<size_t>(i)]; }, 900, catchBelow);
        ASSERT_TRUE(log.ended) << "the game of " << size << " coins never ended";
        ASSERT_EQ(log.thrown, size);
        ASSERT_EQ(log.caught + log.fallen, size);
        const int haul = controller().m_currentAmount;
        ASSERT_EQ(haul, log.caught);
        ASSERT_EQ(status(), std::to_string(haul) + "/" + std::to_string(size));
        hauls += haul;
        perfect += haul == size;
        ASSERT_EQ(wallet() - walletBefore, hauls);
        ASSERT_EQ(Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text), haul == size ? size + 10 : size);
        closeResults();
        ASSERT_TRUE(runUntil([&] { return egg().canCrack(); }, 1.0));
        ASSERT_EQ(fever(), 0.0f);
    }
    EXPECT_EQ(Prefs::GetInt(PrefKeys::currentCoins.text), walletBefore + hauls);
    EXPECT_GT(perfect, 10);
    EXPECT_GE(longGames, 10);
}

} // namespace
} // namespace minigametest
