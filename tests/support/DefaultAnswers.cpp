/*
 * Builds successful sample answers as typed packet objects and serialises them to JSON for the
 * loopback game server. Small builders supply the pieces that several answers share, and a
 * DefaultAnswer specialisation per packet type fills in the rest. Route pairs a request path with
 * the written JSON, and DefaultGameAnswers keeps these pairs in one table that the lookup by path
 * searches. The numbers of related answers fit together, starting from the player in the load-user
 * answer. Two variants, for enter and load-user, change a fresh answer object and leave the table
 * as it is.
 */
#include "tests/support/DefaultAnswers.h"

#include "engine/json/Fields.h"
#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/ShopPackets.h"
#include "tests/support/GameServer.h"
#include "tests/support/DefaultAnswerParts.h"

namespace testsupport {

namespace parts {

// The ranks cover a negative value and 127, the largest a signed byte can hold.
std::vector<NetNewPlant> NewPlants() {
    NetNewPlant first;
    first.id = kBigPlantId;
    first.unit = 3308;
    first.rank = -2;
    NetNewPlant second;
    second.id = kHugePlantId;
    second.unit = 1201;
    second.rank = 127;
    return {first, second};
}

std::vector<TokenData> Tokens() {
    TokenData gold;
    gold.type = 43;
    // Too large for 32 bits, so a reader that narrows the total is caught.
    gold.num = 5000000000;
    TokenData gem;
    gem.type = 84;
    gem.num = 77;
    return {gold, gem};
}

// The robbed amounts return in the battle-clear answer: 30 element, 4000 gold and 12 score.
std::vector<BattleData> Battles() {
    BattleData battle;
    battle.exp = 1200;
    battle.face = 5;
    battle.nick = "Raider#0042";
    battle.robEl = 30;
    battle.robGold = 4000;
    battle.robScore = 12;
    battle.score = 1850;
    battle.uid = 777;
    return {battle};
}

}  // namespace parts

namespace {

using parts::Ok;
using parts::NewPlants;
using parts::Battles;

// Only id and rank vary; buff and exp are the same for each unit built here.
NetScanUnit ScanUnit(int32_t id, int8_t rank) {
    NetScanUnit unit;
    unit.buff = "1:250";
    unit.exp = 340;
    unit.rank = rank;
    unit.id = id;
    return unit;
}

// Uses kBigPlantId, the same id that the deck and the grids of the load-user answer refer to.
NetPlant Plant() {
    NetPlant plant;
    plant.id = kBigPlantId;
    plant.unitId = 1101;
    plant.exp = 55;
    plant.rank = 3;
    plant.buff = "2:100";
    plant.hold = true;
    // Above 2147483647, the signed 32-bit limit, but still within an unsigned 32-bit value.
    plant.time = 4000000000u;
    plant.slots = {0, 2};
    // Two numbers packed into one, the first above the low 24 bits: (4 << 24) | 17 is 67108881 and
    // (1 << 24) | 3 is 16777219.
    plant.relics = {(4 << 24) | 17, (1 << 24) | 3};
    return plant;
}

// The starting balances for the other answers. Changing gem, gold, exp, magicChip, timeStone,
// element or stamina here breaks the sums that the adventure and battle answers are built on.
PlayerData Player() {
    PlayerData p;
    p.nick = "FarmerJoe123#4567";  // past the short-string limit, as many real names are
    p.gem = 300;
    p.gold = 6000000000;
    p.exp = 4500;
    p.magicStone = 12;
    p.magicChip = 34;
    p.timeStone = 5;
    p.element = 800;
    p.face = 2001;
    p.farm = 901;
    p.bagSize = 60;
    p.stamina = 18;
    // The seven times run from 1700000100 to 1700000700 in steps of 100, so a time that lands in
    // the wrong field can be recognised.
    p.staminaUt = 1700000100;
    p.productUt = 1700000200;
    p.harvestUt = 1700000300;
    p.harvestGold = 123456789;
    p.harvestEl = 98765;
    p.giftStep = 7;
    p.giftUt = 1700000400;
    p.deliveryUt = 1700000500;
    p.midnightUt = 1700000600;
    p.logoutUt = 1700000700;
    return p;
}

// For answers that carry an account and a password. The password is derived from the account:
// "guest-new" gives "pw-guest-new".
template <class T>
T Account(const char* account) {
    T answer = Ok<T>();
    answer.account = account;
    answer.password = "pw-" + answer.account;
    return answer;
}

}  // namespace

// The login chain's normal case: no maintenance, no newer client; the loopback server
// puts its own address into `url`.
template <>
WWWPacketEnterRes DefaultAnswer() {
    auto a = Ok<WWWPacketEnterRes>();
    a.duration = 3600;
    a.startUt = 1700000000;
    a.url = "http://127.0.0.1/";
    return a;
}

template <>
WWWPacketRegisterRes DefaultAnswer() { return Account<WWWPacketRegisterRes>("guest-new"); }

template <>
WWWPacketLoginRes DefaultAnswer() {
    auto a = Ok<WWWPacketLoginRes>();
    a.loginTime = 1700000010;
    return a;
}

// The parts refer to one another: avatar 2001 is the player's face, farm 901 is the player's farm,
// and the one plant stands in both deck and grids. Keep these ids in step when changing one.
template <>
WWWPacketLoadUserRes DefaultAnswer() {
    auto a = Ok<WWWPacketLoadUserRes>();
    AvatarData avatar;
    avatar.id = 2001;
    avatar.exp = 10;
    avatar.rank = 1;
    avatar.buff = "3:50";
    a.avatars = {avatar};
    a.coupons = {11, 12};
    NetDeck deck;
    deck.idx = 1;
    // Five places, of which only the first is filled; 0 marks an empty one.
    deck.plants = {kBigPlantId, 0, 0, 0, 0};
    a.decks = {deck};
    FarmData farm;
    farm.id = 901;
    farm.lv = 2;
    a.farms = {farm};
    a.grids.plants = {kBigPlantId};
    a.grids.slots = {14};
    a.plants = {Plant()};
    a.player = Player();
    PostData post;
    post.id = 1700000001;
    post.idx = 3;
    post.item = 43;
    post.num = 500;
    a.posts = {post};
    NetRelic relic;
    // Equals 33554449, the relic value that LoadUserRelicHoardAnswer repeats.
    relic.relic = (2 << 24) | 17;
    relic.count = 3;
    a.relics = {relic};
    a.serverUt = 1700000020;
    ShopData shop;
    shop.id = 101;
    shop.count = 1;
    shop.limitUt = 1700086400;
    a.shops = {shop};
    NetZone zone;
    zone.idx = 2;
    // The highest bit of a 32-bit mask, 2147483648. The unsigned literal keeps the shift out of
    // the sign bit.
    zone.easy = 1u << 31;
    zone.normal = 1u << 5;
    zone.hard = 1;
    // The first shipped stage (index 0) at 3 stars, so that it can be swept.
    NetZone first;
    first.hard = 1;
    // Index 2 comes before index 0, so a reader cannot take the position in the list for the
    // index.
    a.zones = {zone, first};
    return a;
}

// The score of 1500 is the base for the battle-clear answer.
template <>
WWWPacketLoadLeagueRes DefaultAnswer() {
    auto a = Ok<WWWPacketLoadLeagueRes>();
    a.battles = Battles();
    a.harvestEl = 250000;
    a.harvestGold = 30000000;
    a.productUt = 1700000030;
    a.score = 1500;
    return a;
}

template <>
WWWPacketRegisterGoogleRes DefaultAnswer() { return Ok<WWWPacketRegisterGoogleRes>(); }

// No account is linked to the address: the player goes on with the one they have.
template <>
WWWPacketLoginGoogleRes DefaultAnswer() { return Ok<WWWPacketLoginGoogleRes>(); }

// The current account is now the linked one.
template <>
WWWPacketChangeGoogleRes DefaultAnswer() { return Ok<WWWPacketChangeGoogleRes>(); }

template <>
WWWPacketDevLoginRes DefaultAnswer() { return Account<WWWPacketDevLoginRes>("dev-user"); }

// The gold is the player's 6000000000 less 1000. The drops listed here are added to the balances
// in the adventure-clear answer.
template <>
WWWPacketAdventureRes DefaultAnswer() {
    auto a = Ok<WWWPacketAdventureRes>();
    a.dropChip = 4;
    a.dropEl = 120;
    a.dropExp = 90;
    a.dropGem = 2;
    a.dropGold = 1500;
    a.dropTStone = 1;
    a.gold = 5999999000;
    return a;
}

// Balances after the drops of the adventure answer: gold 6000000000 + 1500, exp 4500 + 90, gem 300
// + 2, chip 34 + 4, element 800 + 120, time stone 5 + 1. Stamina falls from 18 to 16 and the magic
// stones stay at 12.
template <>
WWWPacketAdventureClearRes DefaultAnswer() {
    auto a = Ok<WWWPacketAdventureClearRes>();
    a.avatar = 2002;
    a.chip = 38;
    a.el = 920;
    a.exp = 4590;
    a.gem = 302;
    a.gold = 6000001500;
    a.mStone = 12;
    a.plants = NewPlants();
    a.stamina = 16;
    a.tStone = 6;
    return a;
}

// Also counted from the player's balances, with smaller gains: 2 chips, 80 element, 50 exp, 1 gem
// and 800 gold, for 3 stamina.
template <>
WWWPacketAdventurePassRes DefaultAnswer() {
    auto a = Ok<WWWPacketAdventurePassRes>();
    a.chip = 36;
    a.el = 880;
    a.exp = 4550;
    a.gem = 301;
    a.gold = 6000000800;
    a.plants = NewPlants();
    a.stamina = 15;
    return a;
}

template <>
WWWPacketBattleRes DefaultAnswer() {
    auto a = Ok<WWWPacketBattleRes>();
    a.stamina = 16;
    a.staminaUt = 1700000040;
    return a;
}

// Adds what Battles lists as robbed: element 800 + 30, gold 6000000000 + 4000, score 1500 + 12.
template <>
WWWPacketBattleClearRes DefaultAnswer() {
    auto a = Ok<WWWPacketBattleClearRes>();
    a.el = 830;
    a.gold = 6000004000;
    a.score = 1512;
    a.win = 1;
    return a;
}

template <>
WWWPacketScanRes DefaultAnswer() {
    auto a = Ok<WWWPacketScanRes>();
    a.avatars = {ScanUnit(2001, 2)};
    a.exp = 2300;
    a.face = 2001;
    a.farm = 9002;
    // The player's gold less 500.
    a.gold = 5999999500;
    a.league = -1;
    a.lootEl = 45;
    a.lootGold = 2500;
    a.nick = "Rival#7777";
    a.score = 1620;
    a.uid = 4242;
    // The second unit has a negative rank, so the sign has to survive the trip.
    a.units = {ScanUnit(1101, 3), ScanUnit(1205, -1)};
    NetGrid first;
    first.idx = 0;
    first.slot = 12;
    NetGrid second;
    second.idx = 1;
    // The largest value of an unsigned byte; read as a signed one it would turn into -1.
    second.slot = 255;
    a.grids = {first, second};
    return a;
}

template <>
WWWPacketRankRes DefaultAnswer() {
    auto a = Ok<WWWPacketRankRes>();
    UserRankData top;
    top.exp = 9000;
    top.face = 2003;
    top.nick = "Top#0001";
    top.score = 2600;
    // A copy, so exp and face equal those of `top`; only name and score differ.
    UserRankData next = top;
    next.nick = "Next#0002";
    next.score = 2450;
    // The lower score comes first, so a reader that relies on the list being sorted by score shows
    // up.
    a.users = {next, top};
    return a;
}

namespace {

// Writes the JSON once, when the table is built; later lookups reuse the text.
template <class T>
DefaultRoute Route(std::string path) {
    return {std::move(path), engine::json::Write(DefaultAnswer<T>())};
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A new path needs an entry here as well as a DefaultAnswer for its type.
const std::vector<DefaultRoute>& DefaultGameAnswers() {
    static const std::vector<DefaultRoute> routes = {
        Route<WWWPacketEnterRes>("enter2"),
        Route<WWWPacketRegisterRes>("register"),
        Route<WWWPacketLoginRes>("login"),
        Route<WWWPacketLoadUserRes>("load-user"),
        Route<WWWPacketLoadLeagueRes>("load-league"),
        Route<WWWPacketRegisterGoogleRes>("register-google"),
        Route<WWWPacketLoginGoogleRes>("login-google"),
        Route<WWWPacketChangeGoogleRes>("change-google"),
        Route<WWWPacketDevLoginRes>("dev-login"),
        Route<WWWPacketAdventureRes>("adventure"),
        Route<WWWPacketAdventureClearRes>("adventure-clear"),
        Route<WWWPacketAdventurePassRes>("adventure-pass"),
        Route<WWWPacketBattleRes>("battle"),
        Route<WWWPacketBattleClearRes>("battle-clear"),
        Route<WWWPacketScanRes>("scan"),
        Route<WWWPacketRankRes>("rank"),
        Route<WWWPacketHarvestRes>("harvest"),
        Route<WWWPacketDefenseRes>("defense"),
        Route<WWWPacketDeckRes>("deck"),
        Route<WWWPacketFarmLevelRes>("farm-level"),
        Route<WWWPacketFirstGiftRes>("first-gift"),
        Route<WWWPacketLevelUpRes>("level-up"),
        Route<WWWPacketRankUpRes>("rank-up"),
        Route<WWWPacketUnitHoldRes>("unit-hold"),
        Route<WWWPacketFaceRes>("face"),
        Route<WWWPacketAvatarChangeRes>("avatar-change"),
        Route<WWWPacketSeedOpenRes>("seed-open"),
        Route<WWWPacketSeedSellRes>("seed-sell"),
        Route<WWWPacketRevolutionizeSeedRes>("revolutionize-seed"),
        Route<WWWPacketCraftRes>("craft"),
        Route<WWWPacketSummonRes>("summon"),
        Route<WWWPacketShopRes>("shop"),
        Route<WWWPacketShopCheckRes>("shop-check"),
        Route<WWWPacketShopGoogleRes>("shop-google"),
        Route<WWWPacketShopDeliveryRes>("shop-delivery"),
        Route<WWWPacketDailyGiftRes>("daily-gift"),
        Route<WWWPacketRouletteAdsRes>("roulette-ads"),
        Route<WWWPacketPostRewardRes>("post-reward"),
        Route<WWWPacketCouponRes>("coupon"),
    };
    return routes;
}

// The path must match exactly. The body is returned as a copy, so callers may change it freely.
std::string DefaultAnswerBody(std::string_view path) {
    for (const DefaultRoute& route : DefaultGameAnswers()) {
        if (route.path == path) return route.body;
    }
    return {};
}

// Starts from a new object, so the "enter2" entry in the table keeps its own url.
std::string EnterDefaultAnswer(std::string_view baseAddress) {
    WWWPacketEnterRes enter = DefaultAnswer<WWWPacketEnterRes>();
    enter.url = baseAddress;
    return engine::json::Write(enter);
}

std::string LoadUserRelicHoardAnswer() {
    WWWPacketLoadUserRes answer = DefaultAnswer<WWWPacketLoadUserRes>();
    NetRelic full;
    full.relic = 33554449;
    full.count = 32767;
    // Replaces the single default relic by 2000 equal entries. At 32767 each, the largest signed
    // 16-bit number, the counts add up to 65,534,000.
    answer.relics.assign(2000, full);
    return engine::json::Write(answer);
}

std::string GameDefaultAnswer(std::string_view path) { return DefaultAnswerBody(path); }

}  // namespace testsupport
