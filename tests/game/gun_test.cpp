// Guns, homing bullets, bullet hits and health bars.
#include <gtest/gtest.h>

#include "support/combat_fixture.h"

namespace {

// Follows a shot from the choice of a target to the coin it pays: the gun picks a zombie from the
// list, aims, and fires a bullet that homes in; the zombie counts the hit, lowers its bar, and
// dies and pays at the third. GunTest runs this chain with a real gun, HitTest calls Hit directly
// with loose bullets, and GunMountTest checks which guns a stored level shows. The car stands
// still throughout, and time passes only in the frames a test steps, so delays can be read as
// frame counts: at 50 frames a second, 0.3 s is 15 frames.
constexpr glm::vec3 kGunAt{0.0f, 1.0f, 50.0f};  // well away from the standing car

class GunTest : public test::CombatFixture {
 protected:
  // The base fixture has to be set up first, since the play state and the gun both build on its
  // scene.
  void SetUp() override {
    CombatFixture::SetUp();
    PlayStanding();
    gun = &AddGun(kGunAt);
  }
  /// A zombie `ahead` units in front of the gun, on the road.
  game::Zombie& ZombieAhead(float ahead, float x = 0.0f) { return AddZombie({x, 0.0f, kGunAt.z + ahead}); }
  /// Frames until the gun holds a target (at most two seconds).
  bool UntilTargeted() {
    for (int i = 0; i < 100 && !gun->target(); ++i) Frames(1);
    return gun->target() != nullptr;
  }
  // Counts only bullets still in use. A used-up bullet is deactivated and not destroyed, so the
  // plain Count still finds it.
  size_t ActiveBullets() { return Count<game::Bullet>(false); }

  game::Gun* gun = nullptr;
};

TEST_F(GunTest, WithNothingInRangeItNeverFiresAndItsCountdownRestarts) {
  // At 25 units this zombie is out of range, while the 18 units used further down are within it.
  ZombieAhead(25.0f);
  int restarts = 0;
  float last = gun->fireRate;
  Frames(1);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // The countdown falls from frame to frame, so a rise can only be a restart. The 60 frames last
    // 1.2 s, room for about four restarts of 0.3 s; asking for three leaves slack for whole
    // frames.
    if (gun->countdown() > last) ++restarts;
    last = gun->countdown();
    EXPECT_GT(gun->countdown(), 0.0f);
    EXPECT_LE(gun->countdown(), gun->fireRate);
  }
  EXPECT_GE(restarts, 3) << "one restart every 0.3 s";
  EXPECT_EQ(Count<game::Bullet>(), 0u);
  EXPECT_EQ(gun->target(), nullptr);
}

TEST_F(GunTest, TheLaterZombieInTheListWinsEvenWhenFarther) {
  // Both zombies are in range, and the nearer one is added first, so neither nearness nor first
  // place in the list would give the expected target.
  ZombieAhead(5.0f);
  game::Zombie& later = ZombieAhead(15.0f);
  ASSERT_TRUE(UntilTargeted());
  EXPECT_EQ(gun->target(), &later);
}

TEST_F(GunTest, HiddenZombiesOfTheListCount) {
  game::Zombie& hidden = ZombieAhead(10.0f);
  // Hiding a zombie does not take it off the list the gun searches.
  hidden.gameObject().SetActive(false);
  ASSERT_TRUE(UntilTargeted());
  EXPECT_EQ(gun->target(), &hidden);
}

TEST_F(GunTest, ATargetLeavingTheRangeIsDroppedAndNotShot) {
  game::Zombie& zombie = ZombieAhead(15.0f);
  ASSERT_TRUE(UntilTargeted());
  // Moved from 15 to 25 units ahead while the gun is aiming, so the target has to be dropped
  // before the shot is due.
  zombie.transform().SetPosition(kGunAt + glm::vec3(0.0f, 0.0f, 25.0f));
  Frames(1);
  EXPECT_EQ(gun->target(), nullptr);
  Frames(15);  // longer than the aim
  EXPECT_EQ(Count<game::Bullet>(), 0u);
}

TEST_F(GunTest, AimsForPointThreeSecondsThenShootsWithAFlashAndDropsTheTarget) {
  // The zombie stands 4 units to the side, so the turret has to turn: if it still faced straight
  // ahead, the dot product at the end would be about 0.95 and miss the 0.99.
  game::Zombie& zombie = ZombieAhead(12.0f, 4.0f);
  ASSERT_TRUE(UntilTargeted());
  // 14 frames are 0.28 s, just short of the aim. The loop below allows up to three more, since the
  // target was already held when the wait began and rounding may shift the shot by a frame.
  Frames(14);
  EXPECT_EQ(Count<game::Bullet>(), 0u) << "still aiming";
  for (int i = 0; i < 3 && Count<game::Bullet>() == 0; ++i) Frames(1);
  ASSERT_EQ(Count<game::Bullet>(), 1u);
  EXPECT_EQ(gun->target(), nullptr) << "the next pick waits for the countdown";
  game::Bullet& bullet = *engine.scene().FindObjectOfType<game::Bullet>(true);
  EXPECT_EQ(bullet.target(), &zombie.gameObject());
  engine::Transform& muzzle = *gun->spawnTf->transform().Find("MuzzleFlash");
  EXPECT_EQ(muzzle.localPosition(), glm::vec3(0.0f));
  // The turret turned toward the zombie.
  const glm::vec3 toZombie = glm::normalize(zombie.transform().position() - gun->transform().position());
  EXPECT_GT(glm::dot(gun->body->transform().forward(), toZombie), 0.99f);
}

TEST_F(GunTest, ABulletFliesAtHeightOneAtMostSeventyFiveUnitsASecond) {
  engine::GameObject& target = engine.scene().CreateObject("Target");
  target.transform().SetPosition({3.0f, 5.0f, 120.0f});
  engine::GameObject& shot = LooseBullet({0.0f, 2.0f, 100.0f});
  game::Bullet& bullet = *shot.GetComponent<game::Bullet>();
  bullet.Init(target);
  // The vector is the target's position less the bullet's, (3, 5, 120) - (0, 2, 100). The bullet
  // first points at the target's real height, although its flight then goes to height one.
  EXPECT_GT(glm::dot(shot.transform().forward(), glm::normalize(glm::vec3(3.0f, 3.0f, 20.0f))), 0.999f);
  glm::vec3 last = shot.transform().position();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const glm::vec3 now = shot.transform().position();
    // At 75 units a second a frame covers at most 1.5 units. The 30 frames allow 45, more than
    // twice the distance of about 20, so the bullet has arrived when the loop ends.
    EXPECT_LE(glm::distance(now, last), bullet.speed() * kTick + 1e-4f);
    last = now;
  }
  // The aim point takes x and z from the target but keeps y at 1, not at the target's 5.
  EXPECT_EQ(last, glm::vec3(3.0f, 1.0f, 120.0f));
  EXPECT_TRUE(shot.activeSelf()) << "it waits on the aim point";
}

TEST_F(GunTest, ABulletWhoseTargetIsDestroyedDeactivates) {
  game::Zombie& zombie = ZombieAhead(18.0f);
  // The zombie is far enough away for the bullet to be still in flight when its target is
  // destroyed.
  for (int i = 0; i < 100 && Count<game::Bullet>() == 0; ++i) Frames(1);
  ASSERT_EQ(Count<game::Bullet>(), 1u);
  engine.scene().Destroy(zombie.gameObject());
  Frames(1);  // freed at the end of this frame
  Frames(1);
  EXPECT_EQ(ActiveBullets(), 0u);
}

TEST_F(GunTest, ThreeHitsFromTheGunKillAndPayOneCoin) {
  game::Zombie& zombie = ZombieAhead(12.0f);
  // Four seconds at most, for three rounds of countdown, aim and flight.
  for (int i = 0; i < 200 && !zombie.isDead; ++i) Frames(1);
  ASSERT_TRUE(zombie.isDead);
  EXPECT_EQ(zombie.hitCount(), 3);
  EXPECT_FALSE(Listed(zombie));
  EXPECT_EQ(ActiveBullets(), 0u) << "every bullet was used up by the body";
  EXPECT_FALSE(zombie.healthBar->gameObject().activeSelf());
  // The coin is added to the run's total only when it lands, not at the moment of death.
  LetCoinsLand();
  EXPECT_EQ(manager->InGameCoin, game::Coin::kValue);
}

class HitTest : public test::CombatFixture {
 protected:
  static constexpr float kFrame = 1.0f / 32.0f;  // exact: the easing's steps land on known times

  void SetUp() override {
    CombatFixture::SetUp();
    PlayStanding();
    zombie = &AddZombie({0.0f, 0.0f, 40.0f});
    // Two frames let the new zombie start before a test reads its bar or hits it.
    Frames(2, kFrame);
  }
  // Every call makes a new bullet at the zombie and reports the hit itself, so no flight or
  // collision is involved.
  void Shoot() { zombie->Hit(LooseBullet(zombie->transform().position())); }
  float FillWidth() { return zombie->healthBar->fill()->transform().localScale().x; }

  game::Zombie* zombie = nullptr;
};

TEST_F(HitTest, TheBarIsHiddenUntilTheFirstHitThenEasesTowardTwoThirdsAndOneThird) {
  EXPECT_FALSE(zombie->healthBar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(FillWidth(), 1.0f);
  // Each hit takes 0.33 off the target. The second easing starts where the first one stopped, not
  // at 0.67: 1 - 0.9375 * 0.33 is about 0.691, and from there it ends near 0.362.
  const struct { float target; } hits[] = {{0.67f}, {0.34f}};
  for (auto [target] : hits) {
    const float start = FillWidth();
    Shoot();
    EXPECT_TRUE(zombie->healthBar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(zombie->anim->GetFloat("Hit"), 0.5f);
    float previous = start;
    for (int i = 0; i < 3; ++i) {
      Frames(1, kFrame);
      EXPECT_LT(FillWidth(), previous);
      previous = FillWidth();
    }
    // The last step is at 3/32 s of 0.1: it ends short of the target, without a final write.
    EXPECT_NEAR(FillWidth(), start + 0.9375f * (target - start), 1e-5f);
    // Three more frames show that the easing is over and that nothing moves the bar on to the
    // target.
    Frames(3, kFrame);
    EXPECT_NEAR(FillWidth(), start + 0.9375f * (target - start), 1e-5f);
  }
  EXPECT_FALSE(zombie->isDead);
  EXPECT_TRUE(Listed(*zombie));
}

TEST_F(HitTest, TheBarFacesTheCameraRig) {
  // The bar is hidden until a hit, so one is needed before its direction can be checked.
  Shoot();
  Frames(1, kFrame);
  engine::Transform& bar = zombie->healthBar->transform();
  const glm::vec3 toRig = glm::normalize(rig->transform().position() - bar.position());
  EXPECT_GT(glm::dot(bar.forward(), toRig), 0.999f);
}

TEST_F(HitTest, TheThirdHitKillsAndPaysOneCoinAndLateBulletsPayNothing) {
  // All three hits come without a frame between them, so the death, the removal from the list and
  // the coin must be the work of Hit itself.
  for (int i = 0; i < 3; ++i) Shoot();
  EXPECT_TRUE(zombie->isDead);
  EXPECT_FALSE(Listed(*zombie));
  EXPECT_FALSE(zombie->healthBar->gameObject().activeSelf());
  EXPECT_EQ(zombie->ragdoll->state(), engine::RagdollState::kDead);
  EXPECT_EQ(Count<game::Coin>(), 1u);

  // Bullets already on their way arrive after the death.
  engine::GameObject& late = LooseBullet(zombie->transform().position());
  zombie->Hit(late);
  Shoot();
  EXPECT_FALSE(late.activeSelf()) << "the body still uses the bullet up";
  EXPECT_EQ(zombie->hitCount(), 3);
  EXPECT_EQ(Count<game::Coin>(), 1u);
  LetCoinsLand();
  EXPECT_EQ(manager->InGameCoin, game::Coin::kValue);
}

TEST_F(HitTest, AZombieRunDownByTheCarPaysNothingMoreWhenShot) {
  zombie->transform().SetPosition({0.0f, 0.0f, 1.0f});  // under the standing car
  Frames(2, kFrame);
  ASSERT_TRUE(zombie->isDead);
  LetCoinsLand();
  // Being run down already pays one coin; the last check expects the same total, so the shot has
  // added nothing.
  ASSERT_EQ(manager->InGameCoin, game::Coin::kValue);
  engine::GameObject& bullet = LooseBullet(zombie->transform().position());
  zombie->Hit(bullet);
  EXPECT_FALSE(bullet.activeSelf());
  // Hits on a dead zombie are not counted, and the bar stays hidden, though the bullet is still
  // used up.
  EXPECT_EQ(zombie->hitCount(), 0);
  EXPECT_FALSE(zombie->healthBar->gameObject().activeSelf());
  LetCoinsLand();
  EXPECT_EQ(manager->InGameCoin, game::Coin::kValue);
}

}  // namespace

namespace {

class GunMountTest : public test::CombatFixture {};

TEST_F(GunMountTest, TheStoredGunLevelPicksTheSetShown) {
  // The level is the index of the set shown: -1 shows neither set, 0 the first with one gun, 1 the
  // second with two.
  const struct {
    int gunLevel;
    int activeGuns;
  } cases[] = {{-1, 0}, {0, 1}, {1, 2}};
  for (auto [gunLevel, activeGuns] : cases) {
    // Set before the mount is built, because the mount chooses its set from this value.
    game::GameManager::GunIdx = gunLevel;
    engine::GameObject& mount = content::AddGunMount(*carObject);
    ASSERT_EQ(mount.transform().childCount(), 2u);
    for (size_t set = 0; set < 2; ++set)
      EXPECT_EQ(mount.transform().GetChild(set).gameObject().activeSelf(), static_cast<int>(set) == gunLevel)
          << gunLevel;
    // Guns in the hidden set are left out of this count, so it gives the guns that can fire.
    EXPECT_EQ(static_cast<int>(mount.GetComponentsInChildren<game::Gun>().size()), activeGuns) << gunLevel;
    engine.scene().Destroy(mount);
    // Lets the destroyed mount go before the next one is added to the same car.
    Frames(1);
  }
}

}  // namespace
