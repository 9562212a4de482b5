#pragma once
// Requests and answers of the account flows: the entry call, registration, the logins
// and the two loads that fill the player state. Sent by the login manager.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "player/UserData.h"
#include "server/NetRecords.h"
#include "server/WWWPacket.h"

struct WWWPacketEnter : WWWPost {
    int32_t version = 0;

    std::string ApiPath() const override { return "enter2"; }
    FIELDS(version)
};

struct WWWPacketEnterRes : WWWPacketRes {
    int32_t duration = 0;
    uint8_t maintenance = 0;
    std::string market;
    int32_t startUt = 0;
    std::string url;

    FIELDS(err, duration, maintenance, market, startUt, url)
};

struct WWWPacketRegister : WWWPost {
    std::string email;
    std::string currency;
    std::string nick;
    uint8_t os = 0;
    std::string token;

    std::string ApiPath() const override { return "register"; }
    FIELDS(email, currency, nick, os, token)
};

struct WWWPacketRegisterRes : WWWPacketRes {
    std::string account;
    std::string password;

    FIELDS(err, account, password)
};

struct WWWPacketLogin : WWWPost {
    std::string account;
    std::string password;

    std::string ApiPath() const override { return "login"; }
    FIELDS(account, password)
};

struct WWWPacketLoginRes : WWWPacketRes {
    int32_t loginTime = 0;

    FIELDS(err, loginTime)
};

struct WWWPacketLoadUser : WWWPost {
    std::string ApiPath() const override { return "load-user"; }
    FIELDS()
};

// `grids` and each plant's `slots`/`relics` are parallel arrays: see NetRecords.h.
struct WWWPacketLoadUserRes : WWWPacketRes {
    std::vector<AvatarData> avatars;
    std::vector<int32_t> coupons;
    std::vector<NetDeck> decks;
    std::vector<FarmData> farms;
    NetGrids grids;
    std::vector<NetPlant> plants;
    PlayerData player;
    std::vector<PostData> posts;
    std::vector<NetRelic> relics;
    int32_t serverUt = 0;
    std::vector<ShopData> shops;
    std::vector<NetZone> zones;

    FIELDS(err, avatars, coupons, decks, farms, grids, plants, player, posts, relics, serverUt, shops, zones)
};

struct WWWPacketLoadLeague : WWWPost {
    std::string ApiPath() const override { return "load-league"; }
    FIELDS()
};

struct WWWPacketLoadLeagueRes : WWWPacketRes {
    std::vector<BattleData> battles;
    int64_t harvestEl = 0;    // ten-thousandths; -1 unchanged
    int64_t harvestGold = 0;  // ten-thousandths; -1 unchanged
    int32_t productUt = 0;    // 0 unchanged
    int32_t score = 0;

    FIELDS(err, battles, harvestEl, harvestGold, productUt, score)
};

struct WWWPacketRegisterGoogle : WWWPost {
    std::string email;
    std::string token;

    std::string ApiPath() const override { return "register-google"; }
    FIELDS(email, token)
};

struct WWWPacketRegisterGoogleRes : WWWPacketRes {
    FIELDS(err)
};

struct WWWPacketLoginGoogle : WWWPost {
    std::string email;

    std::string ApiPath() const override { return "login-google"; }
    FIELDS(email)
};

// An empty `account`: no account is linked to the address.
struct WWWPacketLoginGoogleRes : WWWPacketRes {
    std::string account;
    std::string password;

    FIELDS(err, account, password)
};

struct WWWPacketChangeGoogle : WWWPost {
    std::string email;
    std::string guest;
    int32_t type = 0;  // 1 keep the linked account's data, 2 keep the guest's

    std::string ApiPath() const override { return "change-google"; }
    FIELDS(email, guest, type)
};

// An empty `account`: the current account is now the linked one.
struct WWWPacketChangeGoogleRes : WWWPacketRes {
    std::string account;
    std::string password;

    FIELDS(err, account, password)
};

struct WWWPacketDevLogin : WWWPost {
    int32_t id = 0;

    std::string ApiPath() const override { return "dev-login"; }
    FIELDS(id)
};

struct WWWPacketDevLoginRes : WWWPacketRes {
    std::string account;
    std::string password;

    FIELDS(err, account, password)
};
