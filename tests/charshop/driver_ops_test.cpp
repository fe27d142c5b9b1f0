// The driver's `charshop` command: every operation the parser accepts has something to run.
#include <sstream>

#include "app/driver/charshop_commands.h"
#include "charshop/char_shop_fixture.h"

using charshoptest::CharShopScreen;

namespace {

// Runs each operation in the driver's table once, in table order and on one shared screen, so a
// later operation meets whatever state the earlier ones left.
class DriverCharShop : public CharShopScreen
{};

TEST_F(DriverCharShop, EveryOperationTheParserKnowsRuns)
{
    build();
    own(1);
    for (const pm::driver::CharShopOp& op : pm::driver::charShopOps())
    {
        pm::driver::Command c;
        c.op = pm::driver::Op::CharShop;
        c.text = std::string(op.name);
        c.points.assign(static_cast<size_t>(op.args), 1.0f);
        std::ostringstream err;
        pm::driver::runCharShopOp(engine, c, err);
        engine.step();
        // An operation passes by writing nothing to the error stream; its name labels a failure.
        EXPECT_EQ(err.str(), "") << op.name;
    }
    EXPECT_NE(pm::driver::describeCharShop(engine)["giftBox"], nullptr);
}

} // namespace
