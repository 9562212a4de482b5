#pragma once
#include <string>

#include "core/content/ContentIndex.h"

// What every static table offers the registry.
class IContent {
public:
    virtual ~IContent() = default;
    virtual ContentIndex GetContentType() const = 0;
    virtual std::string GetFilePath() const = 0;
    virtual std::string GetName() const = 0;
    // Called once on the freshly parsed table: builds id maps and derived fields.
    virtual bool Load() = 0;
    // Called once after every table has loaded.
    virtual bool Validate() const = 0;
};
