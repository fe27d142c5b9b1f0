/*
 * Gathers the subsystems' operations into one table on the first call and hands out that same
 * read-only table from then on.
 */
#include "content/game_operations.h"

#include "charshop/charshop_operations.h"
#include "core/core_operations.h"
#include "gameplay/game_scene_operations.h"
#include "rewards/rewards_operations.h"

const pm::OperationTable& gameOperations()
{
    // Filling a local table inside the lambda lets the shared one be const; C++ runs this
    // initialiser once, even with concurrent first calls.
    static const pm::OperationTable table = [] {
        pm::OperationTable t;
        addCoreOperations(t);
        addGameSceneOperations(t);
        addRewardsOperations(t);
        addCharShopOperations(t);
        return t;
    }();
    return table;
}
