#pragma once
// Base types of the game-server exchange: a request is a WWWPost subtype whose public
// fields (listed with FIELDS) are its JSON body; an answer is a WWWPacketRes subtype
// read from the answer's JSON object. An answer subtype lists `err` first in its FIELDS.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"

enum class eHttpProtocol { NONE = 0, POST = 1, GET = 2, BINARY = 3, COUNT = 4 };

struct WWWPost {
    virtual ~WWWPost() = default;
    virtual std::string ApiPath() const = 0;
    eHttpProtocol GetHttpProtocol() const { return eHttpProtocol::POST; }
};

struct WWWPacketRes {
    // -1 until a server answer says otherwise; only 0 is a success.
    int32_t err = -1;

    bool IsValid() const { return err == 0; }
    FIELDS(err)
};

// A plant that the server has just granted.
struct NetNewPlant {
    int64_t id = 0;
    int32_t unit = 0;
    int8_t rank = 0;

    FIELDS(id, unit, rank)
};

// One resource's new total; `type` is a TokenType number.
struct TokenData {
    int32_t type = 0;
    int64_t num = 0;

    FIELDS(type, num)
};
