// The rate manager's store link and its flag.
#include "social/z_rate_us_mgr.h"

#include "core/pref_keys.h"
#include "core/z_game_mgr.h"
#include "social/social_links.h"

void ZRateUsMgr::start()
{
    isRateUs = social::createAndRead(PrefKeys::rateus.text);
}

void ZRateUsMgr::RateUs()
{
    if (const ZGameMgr* mgr = ZGameMgr::instance)
        social::openPage(engine(), mgr->RATEUS_URL_ANDROID, "rate us");
}
