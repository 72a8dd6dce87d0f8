// The platform packages' operations under class and operation names, for scenario "call" steps
// and bound actions ("Purchases.Purchase", "LevelProgress.NextLevelName", ...). The classes are
// only name holders: every operation is static and goes to the open platform.

#include "engine/core/component.h"
#include "platform/platform.h"

namespace platform::calls {

namespace {
// Asks for the platform again on each call instead of keeping a reference, so an operation reaches
// whichever platform Get() returns at that moment.
Platform& P() { return Platform::Get(); }
}  // namespace

/// The typed save store.
class SaveStore final : public engine::Component {
  // Inside platform::calls the name SaveStore means this class and hides platform::SaveStore, so
  // the wrappers reach the real store through P().Saves() and not by its type name.
  GARRISON_CLASS(SaveStore, engine::Component)
  static bool Exists(const std::string& key) { return P().Saves().Exists(key); }
  // The store's own result is passed on, so a calling step can tell a write that failed from one
  // that was stored.
  static bool SaveBool(const std::string& key, bool value) { return P().Saves().SaveBool(key, value); }
  static bool SaveInt(const std::string& key, int value) { return P().Saves().SaveInt(key, value); }
  static bool SaveFloats(const std::string& key, const std::vector<float>& values) {
    return P().Saves().SaveFloats(key, values);
  }
  // Takes the date-time as text and parses it before anything is stored, so text that Parse
  // rejects leaves the key as it was. The local offset is for text that carries no offset of its
  // own.
  static bool SaveDateTime(const std::string& key, const std::string& text) {
    auto time = DateTime::Parse(text, P().Time().LocalOffsetMinutes());
    // The && stops at an empty result, so *time is read only after a successful parse. False
    // therefore means either unreadable text or a save that failed.
    return time && P().Saves().SaveDateTime(key, *time);
  }
  static bool LoadBool(const std::string& key) { return P().Saves().LoadBool(key); }
  // A key never written gives 0, the same as a stored 0; a caller that must tell them apart asks
  // Exists first.
  static int LoadInt(const std::string& key) { return P().Saves().LoadInt(key); }
  static std::vector<float> LoadFloats(const std::string& key) { return P().Saves().LoadFloats(key); }
  // Turns the time back into text, the counterpart of the parse in SaveDateTime. A key never
  // written gives the current local time, so the text then follows the clock and is not empty.
  static std::string LoadDateTime(const std::string& key) { return P().Saves().LoadDateTime(key).ToString(); }
  static bool Delete(const std::string& key) { return P().Saves().Delete(key); }
};

// Binds each operation's name to its static function. Scenarios and bound actions use the text, so
// a C++ method can be renamed freely, while a changed string breaks whatever still calls the old
// one.
GARRISON_REGISTER(SaveStore) {
  r.StaticOp("Exists", &SaveStore::Exists);
  r.StaticOp("SaveBool", &SaveStore::SaveBool);
  r.StaticOp("SaveInt", &SaveStore::SaveInt);
  r.StaticOp("SaveFloats", &SaveStore::SaveFloats);
  r.StaticOp("SaveDateTime", &SaveStore::SaveDateTime);
  r.StaticOp("LoadBool", &SaveStore::LoadBool);
  r.StaticOp("LoadInt", &SaveStore::LoadInt);
  r.StaticOp("LoadFloats", &SaveStore::LoadFloats);
  r.StaticOp("LoadDateTime", &SaveStore::LoadDateTime);
  r.StaticOp("Delete", &SaveStore::Delete);
}

/// The purchase package, coins and player data.
class Purchases final : public engine::Component {
  // The purchase calls return nothing, so a scenario that needs to see an outcome has to ask for
  // it separately, for instance through Balance or LastFeedback.
  GARRISON_CLASS(Purchases, engine::Component)
  static void Purchase(const std::string& id) { P().Purchasing().Purchase(id); }
  static void Consume(const std::string& id) { P().Purchasing().Consume(id); }
  static void RestorePurchases() { P().Purchasing().RestorePurchases(); }
  static void SelectItem(const std::string& id) { P().Purchasing().SelectItem(id); }
  static void DeselectItem(const std::string& id) { P().Purchasing().DeselectItem(id); }
  // Fixed to kCoins, as AddCoins is, so the two speak of the same currency and a caller has no
  // currency name to pass.
  static int Balance() { return P().Purchasing().Balance(kCoins); }
  static int AddCoins(int amount) { return P().Purchasing().AddCurrency(kCoins, amount); }
  static int GetPlayerDataInt(const std::string& key) { return P().Purchasing().GetPlayerDataInt(key); }
  static float GetPlayerDataFloat(const std::string& key) { return P().Purchasing().GetPlayerDataFloat(key); }
  static void SetPlayerDataInt(const std::string& key, int value) {
    P().Purchasing().SetPlayerDataInt(key, value);
  }
  /// "approve", "decline" or "ask"; false for anything else.
  static bool SetProvider(const std::string& mode) {
    // Has no value until the parser succeeds; the early return below keeps an unrecognised mode
    // from reaching the provider, which then stays in its present mode.
    StoreProviderMode parsed;
    if (!ParseStoreProviderMode(mode, parsed)) return false;
    P().Purchasing().SetProviderMode(parsed);
    return true;
  }
  static void SetLogging(bool on) { P().Purchasing().SetLogging(on); }
  static bool Logging() { return P().Purchasing().Logging(); }
  // Gives the amount of the product's first price only. A product that is not found and one
  // without prices both give 0, so 0 does not show that the product exists. The null test has to
  // come before prices is touched, and the empty test before element 0.
  static int PriceAmount(const std::string& id) {
    const Product* product = P().Purchasing().FindProduct(id);
    return product && !product->prices.empty() ? product->prices[0].amount : 0;
  }
  // Reads the last entry of the feedback list, or empty text when the list has none, since back()
  // on an empty list is undefined. The text is returned by value, so it stays valid when the list
  // changes later.
  static std::string LastFeedback() {
    const auto& shown = P().Purchasing().FeedbackShown();
    return shown.empty() ? std::string() : shown.back();
  }
};

// A method added to the class above cannot be called by name until it has a line here as well; the
// compiler does not notice a forgotten one.
GARRISON_REGISTER(Purchases) {
  r.StaticOp("Purchase", &Purchases::Purchase);
  r.StaticOp("Consume", &Purchases::Consume);
  r.StaticOp("RestorePurchases", &Purchases::RestorePurchases);
  r.StaticOp("SelectItem", &Purchases::SelectItem);
  r.StaticOp("DeselectItem", &Purchases::DeselectItem);
  r.StaticOp("Balance", &Purchases::Balance);
  r.StaticOp("AddCoins", &Purchases::AddCoins);
  r.StaticOp("GetPlayerDataInt", &Purchases::GetPlayerDataInt);
  r.StaticOp("GetPlayerDataFloat", &Purchases::GetPlayerDataFloat);
  r.StaticOp("SetPlayerDataInt", &Purchases::SetPlayerDataInt);
  r.StaticOp("SetProvider", &Purchases::SetProvider);
  r.StaticOp("SetLogging", &Purchases::SetLogging);
  r.StaticOp("Logging", &Purchases::Logging);
  r.StaticOp("PriceAmount", &Purchases::PriceAmount);
  r.StaticOp("LastFeedback", &Purchases::LastFeedback);
}

/// Level names, flags and loading.
class LevelProgress final : public engine::Component {
  GARRISON_CLASS(LevelProgress, engine::Component)
  static std::vector<std::string> LevelNames() { return P().Levels().LevelNames(); }
  // Level and flag name are passed on together, so the same flag name can hold different values in
  // different levels.
  static bool GetBool(const std::string& level, const std::string& flag) {
    return P().Levels().GetBool(level, flag);
  }
  static void SetBool(const std::string& level, const std::string& flag, bool value) {
    P().Levels().SetBool(level, flag, value);
  }
  static void MarkCompleted(const std::string& level) { P().Levels().MarkCompleted(level); }
  static bool IsCompleted(const std::string& level) { return P().Levels().IsCompleted(level); }
  static std::string CurrentLevelName() { return P().Levels().CurrentLevelName(); }
  static std::string LastUnlockedLevelName() { return P().Levels().LastUnlockedLevelName(); }
  static bool HasNextLevel() { return P().Levels().HasNextLevel(); }
  static std::string NextLevelName() { return P().Levels().NextLevelName(); }
  // The operation's name fixes the mode, so a scenario never has to spell a LoadMode.
  // LoadLevelAsync differs from this one only in passing LoadMode::Async.
  static bool LoadLevel(const std::string& name) { return P().Levels().LoadLevel(name, LoadMode::Direct); }
  static bool LoadLevelAsync(const std::string& name) {
    return P().Levels().LoadLevel(name, LoadMode::Async);
  }
  static bool ReloadCurrentLevel() { return P().Levels().ReloadCurrentLevel(); }
};

GARRISON_REGISTER(LevelProgress) {
  r.StaticOp("LevelNames", &LevelProgress::LevelNames);
  r.StaticOp("GetBool", &LevelProgress::GetBool);
  r.StaticOp("SetBool", &LevelProgress::SetBool);
  r.StaticOp("MarkCompleted", &LevelProgress::MarkCompleted);
  r.StaticOp("IsCompleted", &LevelProgress::IsCompleted);
  r.StaticOp("CurrentLevelName", &LevelProgress::CurrentLevelName);
  r.StaticOp("LastUnlockedLevelName", &LevelProgress::LastUnlockedLevelName);
  r.StaticOp("HasNextLevel", &LevelProgress::HasNextLevel);
  r.StaticOp("NextLevelName", &LevelProgress::NextLevelName);
  r.StaticOp("LoadLevel", &LevelProgress::LoadLevel);
  r.StaticOp("LoadLevelAsync", &LevelProgress::LoadLevelAsync);
  r.StaticOp("ReloadCurrentLevel", &LevelProgress::ReloadCurrentLevel);
}

/// The advertising package and its local provider's settings.
class Ads final : public engine::Component {
  GARRISON_CLASS(Ads, engine::Component)
  static void Initialize() { P().Advertising().Initialize(); }
  static bool IsInterstitialReady() { return P().Advertising().IsInterstitialReady(); }
  static void ShowInterstitial() { P().Advertising().ShowInterstitial(); }
  // This and SetRewardedCompletes change the local provider's behaviour during a run;
  // settings.json has keys of the same names in its "ads" section.
  static void SetInterstitialReady(bool ready) { P().Advertising().SetInterstitialReady(ready); }
  static void SetRewardedCompletes(bool completes) { P().Advertising().SetRewardedCompletes(completes); }
  static int InterstitialsShown() { return P().Advertising().InterstitialsShown(); }
  static int InitializeCount() { return P().Advertising().InitializeCount(); }
};

GARRISON_REGISTER(Ads) {
  r.StaticOp("Initialize", &Ads::Initialize);
  r.StaticOp("IsInterstitialReady", &Ads::IsInterstitialReady);
  r.StaticOp("ShowInterstitial", &Ads::ShowInterstitial);
  r.StaticOp("SetInterstitialReady", &Ads::SetInterstitialReady);
  r.StaticOp("SetRewardedCompletes", &Ads::SetRewardedCompletes);
  r.StaticOp("InterstitialsShown", &Ads::InterstitialsShown);
  r.StaticOp("InitializeCount", &Ads::InitializeCount);
}

/// Music by audio-item name.
class Music final : public engine::Component {
  GARRISON_CLASS(Music, engine::Component)
  static bool Play(const std::string& item, float volume, float delay, bool fromStart) {
    return P().Audio().Play(item, volume, delay, fromStart);
  }
  // The short form leaves volume, delay and starting point to the music package's own Play.
  static bool PlayItem(const std::string& item) { return P().Audio().Play(item); }
  // Only the length of the played list is offered, narrowed from size_t to int like the other
  // counts in these classes.
  static int PlayedCount() { return static_cast<int>(P().Audio().Played().size()); }
};

GARRISON_REGISTER(Music) {
  r.StaticOp("Play", &Music::Play);
  // "Play" is registered for two signatures, one with four arguments and one with the item alone.
  // Their separate C++ names let each be passed by plain address, without a cast to choose an
  // overload.
  r.StaticOp("Play", &Music::PlayItem);
  r.StaticOp("PlayedCount", &Music::PlayedCount);
}

}  // namespace platform::calls
