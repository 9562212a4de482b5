/*
 * Describes the item, shop and package tables, each as a row record and a table class that owns
 * the rows in a vector. The JSON reader fills the vector through FIELDS, Rows() lends it to the
 * dictionary base by reference, and Load then prepares lookup by id. Lookups by id therefore need
 * Load to have run.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"

struct ItemContent : ContentBase {
    std::string name;
    int32_t type = 0;
    int32_t value = 0;
    int32_t postType = 0;
    int32_t cap = 0;
    // Sprite name in the item icon sheet. An empty name makes the icon sheet check pass over the
    // row.
    std::string icon;

    // The inherited id has to be listed with the row's own fields, because it is the key the rows
    // are found by.
    FIELDS(id, name, type, value, postType, cap, icon)
};

class ItemContents : public DictionaryContent<ItemContent> {
public:
    std::vector<ItemContent> items;

    FIELDS(items)

    const std::vector<ItemContent>& Rows() const override { return items; }

    ContentIndex GetContentType() const override { return ContentIndex::ITEM; }
    std::string GetFilePath() const override { return "tables/item_table"; }
    std::string GetName() const override { return "ItemContents"; }
    bool Load() override;
    // Accepts any contents; missing item sprites are reported by the separate icon sheet check.
    bool Validate() const override { return true; }
};

struct ShopContent : ContentBase {
    int8_t type = 0;
    int32_t limitCount = 0;
    int32_t payScheduleCount = 0;
    int32_t payScheduleTime = 0;
    int32_t payId = 0;
    int32_t payNum = 0;
    std::vector<int32_t> buyIds;
    std::vector<int32_t> buyNums;
    int32_t noteTxtId = 0;
    // When empty, IterateShops skips the row; any other text makes it count as a store product.
    std::string productId;
    std::vector<int32_t> bonusIds;
    std::vector<int32_t> bonusNums;

    FIELDS(id, type, limitCount, payScheduleCount, payScheduleTime, payId, payNum, buyIds, buyNums,
           noteTxtId, productId, bonusIds, bonusNums)
};

class ShopContents : public DictionaryContent<ShopContent> {
public:
    // IterateShops walks this vector directly, which is what keeps the file order.
    std::vector<ShopContent> shops;

    FIELDS(shops)

    const std::vector<ShopContent>& Rows() const override { return shops; }

    ContentIndex GetContentType() const override { return ContentIndex::SHOP; }
    std::string GetFilePath() const override { return "tables/shop_table"; }
    std::string GetName() const override { return "ShopContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    // The rows sold through the phone's store, in file order.
    void IterateShops(const std::function<void(const ShopContent&)>& action) const;
};

struct PackageContent : ContentBase {
    // Limited to -128 to 127 by its type, as in the shop rows.
    int8_t type = 0;
    std::vector<int32_t> items;
    std::vector<int32_t> nums;

    FIELDS(id, type, items, nums)
};

class PackageContents : public DictionaryContent<PackageContent> {
public:
    std::vector<PackageContent> packages;

    FIELDS(packages)

    const std::vector<PackageContent>& Rows() const override { return packages; }

    ContentIndex GetContentType() const override { return ContentIndex::PACKAGE; }
    std::string GetFilePath() const override { return "tables/package_table"; }
    std::string GetName() const override { return "PackageContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};
