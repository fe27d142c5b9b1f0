// The gift-box unlock: the next price leaves the purse, the box spins by the character
// coming up with growing pauses, swells, shakes, bursts in a flash sized by rarity, and the
// list opens with the new character owned and selected. Ownership and the position in the
// unlock order are stored as soon as the spinning starts.
#include "charshop/char_shop_rules.h"
#include "charshop/play_clip.h"
#include "charshop/shop_scene.h"
#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

using pm::Prefs;
using scene_refs::setActive;

using charshop::playClip;
using charshop::stopClip;

// Gives the character id at a position of the unlock order. The -1 for a position outside the
// list, or for no GameScene, doubles as the end mark that nextUnlockPosition searches for.
int ShopScene::unlockOrderAt(int position) const
{
    const GameScene* scene = GameScene::instance.get();
    if (!scene || position < 0 || static_cast<size_t>(position) >= scene->m_listToRandomUnlock.size())
        return -1;
    return scene->m_listToRandomUnlock[static_cast<size_t>(position)];
}

// Starts one past the stored position and skips owned characters until it meets a free one or the
// end of the order. With 2 stored and position 3 already owned, it returns 4. Nothing is written
// here, so it can be asked at any time.
int ShopScene::nextUnlockPosition() const
{
    // Characters the popup has already given are passed over: the box never sells one twice.
    int p = Prefs::GetInt(PrefKeys::currentUnlockedBird.text, 0) + 1;
    while (unlockOrderAt(p) >= 0 && GameScene::isBirdOwned(unlockOrderAt(p)))
        ++p;
    return unlockOrderAt(p) >= 0 ? p : -1;
}

bool ShopScene::hasNextUnlock() const
{
    return nextUnlockPosition() >= 0;
}

// Runs the press in a fixed order: find the character, take the price, set up the counters, start
// the first spin, then record the unlock. The rest of the ceremony runs from tween callbacks, long
// after this method has returned.
void ShopScene::UnlockNow()
{
    GameScene* scene = GameScene::instance.get();
    // A second press during the ceremony would pay again and restart the counters under the
    // running tweens.
    if (!scene || m_ceremony) return;
    // Once the order is used up there is no character to hand out: the press does nothing
    // (and takes nothing from the purse).
    const int next = nextUnlockPosition();
    if (next < 0)
    {
        pm::Log::info("ShopScene: the gift-box unlock order is used up");
        setActive(m_objectButtonUnlock, false);
        return;
    }
    // The recording below takes the position after the stored one.
    Prefs::SetInt(PrefKeys::currentUnlockedBird.text, next - 1);
    boxObject = scene->m_objectBox;
    m_ceremony = true;
    scene->SpendCoins(scene->GetCurrentShopPrice());
    setActive(m_objectButtonUnlock, false);
    currentUnlockedBird = Prefs::GetInt(PrefKeys::currentUnlockedBird.text, 0);
    // UnlockNextBird has not run yet, so the character coming up is still one position ahead. Its
    // id decides the number of spins and the rarity used for the burst.
    const int a = unlockOrderAt(currentUnlockedBird + 1);
    const charshop::GiftBoxRoll roll = charshop::giftBoxRoll(a);
    unlockCount = roll.spins;
    currentShopRarity = roll.rarity;
    // Starting values for the pauses between spins, which Spin lengthens each time.
    currentTimer = 0.001f;
    currentTimerUp = 0;
    m_spinsDone = 0;
    m_extraParticles = 0;
    if (pm::Text* r = m_textRarity.get()) r->setText("");
    showBadge(0);
    if (pm::Text* t = m_textName.get()) t->setText("");
    Spin();
    UnlockNextBird();
}

// Turns the box by a quarter and, when the turn ends, either waits and calls itself again or goes
// on to Swell. The callbacks hold a reference to the scene and test it before touching any member,
// since the scene may be gone by then.
void ShopScene::Spin()
{
    pm::GameObject* box = boxObject.get();
    if (!box) return;
    // Read before the decrement below, so the duration is chosen from the spins left including
    // this one.
    const float seconds = charshop::spinSeconds(unlockCount);
    const float from = m_boxAngle;
    m_boxAngle += 90;
    pm::Tween::value(*box, from, m_boxAngle, seconds,
                     [ref = pm::Ref<pm::GameObject>(*box)](float y) {
                         if (pm::GameObject* b = ref.get()) b->transform().setLocalEulerAngles({0, y, 0});
                     })
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
        .onComplete([this, self = pm::Ref<ShopScene>(*this)] {
            if (!self) return;
            if (unlockCount > 0)
            {
                if (pm::GameObject* b = boxObject.get())
                    pm::Tween::delayedCall(*b, currentTimer, [this, self] {
                        if (self) Spin();
                    });
            }
            else
                Swell();
        });
    // This runs at once, before the completion callback above, which therefore sees the lowered
    // count. A roll of 4 gives four turns, and the fourth finds 0 and swells.
    unlockCount -= 1;
    m_spinsDone += 1;
    playClip(m_audioButton);
    // The step grows as well as the pause, so the waits lengthen faster and faster: 0.006 s after
    // the first turn, then 0.016 s, then 0.031 s.
    currentTimerUp += 0.005f;
    currentTimer += currentTimerUp;
}

// Chains the finale, each step starting from the completion of the one before: swell, short wait,
// shake while squashing, burst, flash, hand-over. Each step reads the scale the last one left.
// From 120 the box swells to 140, its height is pressed to 90, and the burst adds 200 to every
// axis.
void ShopScene::Swell()
{
    pm::GameObject* box = boxObject.get();
    if (!box) return;
    pm::Transform& t = box->transform();
    const pm::Vec3 s = t.localScale();
    playClip(m_audioReward);
    pm::Tween::scale(t, {s.x + 20, s.y + 20, s.z + 20}, 0.2f)
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
        .onComplete([this, self = pm::Ref<ShopScene>(*this)] {
            pm::GameObject* b = self ? boxObject.get() : nullptr;
            if (!b) return;
            pm::Tween::delayedCall(*b, 0.15f, [this, self] {
                pm::GameObject* bx = self ? boxObject.get() : nullptr;
                if (!bx) return;
                pm::Transform& tr = bx->transform();
                playClip(m_audioCharge);
                const pm::Vec3 sc = tr.localScale();
                // The shake: 10 degrees on, then back and forth 0.04 s each way until it bursts.
                const float rest = m_boxAngle;
                auto turn = [ref = pm::Ref<pm::GameObject>(*bx)](float y) {
                    if (pm::GameObject* o = ref.get()) o->transform().setLocalEulerAngles({0, y, 0});
                };
                turn(rest + 10);
                // This loop has no end of its own; the gift-box set-up cancels the box's tweens
                // before the box is used again.
                pm::Tween::value(*bx, rest + 10, rest, 0.04f, turn).pingPong().loops(-1);
                pm::Tween::scale(tr, {sc.x, sc.y - 50, sc.z}, 2.0f)
                    .ease(pm::Ease::Cubic, pm::EaseDir::InOut)
                    .onComplete([this, self] {
                        pm::GameObject* bb = self ? boxObject.get() : nullptr;
                        if (!bb) return;
                        pm::Transform& tb = bb->transform();
                        const pm::Vec3 v = tb.localScale();
                        pm::Tween::scale(tb, {v.x + 200, v.y + 200, v.z + 200}, 0.2f);
                        if (pm::ParticleSystem* p = m_particleCelebrate.get())
                        {
                            // Particles left from an earlier burst are cleared before the system
                            // plays; the extra ones for the rarity come on top of its normal
                            // output.
                            p->clear();
                            p->gameObject().setActive(true);
                            p->play();
                            m_extraParticles = charshop::burstParticles(currentShopRarity);
                            if (m_extraParticles > 0) p->emit(m_extraParticles);
                        }
                        playClip(m_audioPop);
                        stopClip(m_audioCharge);
                        // The wait equals the 0.2 s of the burst's growth, so the flash comes on
                        // when the box is at its largest. From here the calls hang on the shop
                        // scene, not on the box.
                        pm::Tween::delayedCall(gameObject(), 0.2f, [this, self] {
                            if (!self) return;
                            setActive(m_objectFlash, true);
                            pm::Tween::delayedCall(gameObject(), 0.1f, [this, self] {
                                if (!self) return;
                                // The view changes while the flash is still on, and the flash goes
                                // off only afterwards.
                                HandOver();
                                setActive(m_objectFlash, false);
                            });
                        });
                    });
            });
        });
}

// Ends the ceremony and opens the list. UnlockNextBird has already moved currentUnlockedBird on,
// so it now names the character just won. The ceremony flag falls first, so a set-up from here on
// may reset the box again.
void ShopScene::HandOver()
{
    m_ceremony = false;
    GameScene* scene = GameScene::instance.get();
    if (!scene) return;
    scene->BuyBird(unlockOrderAt(currentUnlockedBird));
    // The browse set-up does not touch the box, so it is put away here.
    if (pm::GameObject* box = boxObject.get()) box->setActive(false);
    // Focus goes to the button one position earlier in the order (position 0 at the first unlock).
    m_focusedBird = unlockOrderAt(currentUnlockedBird - 1);
    scene->ShowShop(true);
    playClip(m_audioCelebrate);
    // The callback captures nothing and looks the game scene up again, as that scene may have gone
    // within the second.
    pm::Tween::delayedCall(gameObject(), 1.0f, [] {
        if (GameScene* s = GameScene::instance.get()) s->ResetCoins();
    });
}

// Stores the new character as owned and selected together with the new position, and saves at
// once. It runs while the first spin is only starting, so leaving the game during the animation
// does not lose a character already paid for.
void ShopScene::UnlockNextBird()
{
    const int p = Prefs::GetInt(PrefKeys::currentUnlockedBird.text, 0) + 1;
    currentUnlockedBird = p;
    const int b = unlockOrderAt(p);
    const GameScene* scene = GameScene::instance.get();
    Prefs::SetInt(PrefKeys::currentBird.text, b);
    Prefs::SetInt(PrefKeys::birdbought.at(b), 1);
    Prefs::SetInt(PrefKeys::currentPurchaseCount.text, scene ? scene->currentPurchaseCount() : 0);
    Prefs::SetInt(PrefKeys::currentUnlockedBird.text, p);
    Prefs::Save();
}
