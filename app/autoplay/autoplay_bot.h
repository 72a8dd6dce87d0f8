#pragma once
// The bot: plays a level as a player would. It looks over the screen for build tiles, builds
// towers it can afford where creeps walk (a mix of types; blocking ones only where the route stays
// open), upgrades when it has resources to spare, sells a tower the route has left behind, and
// calls the next wave once the spawn button offers it. Its choices come from its own random
// sequence, seeded from the game's, so a run's seed decides the whole game.
//
// Its orders reach the game through its hands: the operations a player's taps reach, or, through
// the interface, only pointer events on the interface's buttons and on tiles (then it also pauses
// once for a look, and once moves its least useful tower, so every control gets its use).
//
//   garrison::StartAutoplay();       // in a loaded level: the bot joins it on an object "Autoplay"
//   garrison::StartAutoplay(true);   // the same bot, playing through the interface

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_hands.h"
#include "app/autoplay/build_sweep.h"
#include "app/autoplay/path_samples.h"
#include "engine/core/component.h"
#include "engine/core/random.h"

namespace game {
class UnitTower;
}

namespace garrison {

/// What the bot has done in its level.
struct AutoplayTally {
  int built = 0;  // towers that went up on its order
  int upgraded = 0;
  int sold = 0;
  int wavesCalled = 0;  // spawn calls that were offered
  int refused = 0;      // orders the game turned down (the bot had misjudged)
  int pauses = 0;       // breaks taken (through the interface only)
};

/// The bot of one level.
class AutoplayBot : public engine::Component {
  GARRISON_CLASS(AutoplayBot, engine::Component)
 public:
  float thinkInterval = 0.25f;    // game seconds between decisions
  int seed = 0;                   // of the bot's own choices
  bool verbose = false;           // log every order
  bool throughInterface = false;  // act only by pointer events on the interface and the tiles
  AutoplayTally tally;

  /// The bot of the running level, or null.
  static AutoplayBot* Instance();

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;
  void OnFrame() override;

  /// One decision: sell, build or upgrade, then perhaps call the next wave.
  void Think();

 private:
  void OnEnableSpawn() { spawnOffered_ = true; }
  void Note(const std::string& text) const;
  void RefreshTiles();
  // What the bot is saving for: another damage dealer, a helper (support, producer, mine,
  // wall), or the upgrade of one tower.
  enum class Plan { None, Damage, Helper, Upgrade };
  // The towers standing, by role and by type (indices of the build menu).
  struct Census {
    int damage = 0, supports = 0, producers = 0, mines = 0, blocks = 0;
    std::vector<int> builtOfType;
  };
  Census Count(const std::vector<game::UnitTower*>& towers) const;
  // How much the bot wants each type of the build menu now (damage dealers or helpers).
  std::vector<double> Wishes(const Census& census, bool helpers) const;
  void ChoosePlan(const std::vector<game::UnitTower*>& towers);
  bool BuildOrUpgrade(const std::vector<game::UnitTower*>& towers);
  bool TryBuild(const std::vector<game::UnitTower*>& towers, bool helpers);
  bool BuildOnBestTile(int typeIndex, const std::vector<game::UnitTower*>& towers);
  bool UpgradePlanned();
  bool SellStranded(const std::vector<game::UnitTower*>& towers);
  /// Through the interface: once in a level, after a few waves, a damage tower covering far less
  /// route than the others is sold to be built again where it does more.
  bool MoveLeastUseful(const std::vector<game::UnitTower*>& towers);
  void CallWave(bool spentThisTurn);
  double TileScore(const game::UnitTower& type, const autoplay::BuildTile& tile,
                   const std::vector<game::UnitTower*>& towers) const;
  double Jitter() { return rng_.NextUnit(); }
  // The level is over: one line of what the bot did.
  void OnGameOver(bool won);

  std::unique_ptr<autoplay::Hands> hands_;
  engine::Pcg32 rng_;
  std::vector<autoplay::BuildTile> tiles_;
  bool swept_ = false;
  engine::Vec3 sweptFrom_{0, 0, 0};
  engine::Quat sweptFacing_{1, 0, 0, 0};
  engine::Vec2 sweptScreen_{0, 0};
  autoplay::PathSamples samples_;
  std::vector<double> defence_;  // per route: samples within reach of the damage towers
  std::vector<bool> shunned_;    // tiles where a build was refused, skipped from then on
  double untilThink_ = 0;
  double lastSale_ = -1e9;
  int turnsBeforeStart_ = 0;
  bool spawnOffered_ = false;
  Plan plan_ = Plan::None;
  double planSince_ = 0;
  engine::Ref<game::UnitTower> planTower_;
  int planChoice_ = 0;
  bool breakTaken_ = false;
  bool moved_ = false;
};

/// Hands the running level to the bot, which draws its seed from the game's random source;
/// the level's bot if it has one already; null (and a warning) when no level is running.
AutoplayBot* StartAutoplay(bool throughInterface = false);

}  // namespace garrison
