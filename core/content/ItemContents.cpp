/*
 * Loads the item, shop and package tables through the shared keyed loader and visits the shop rows
 * that have a product id.
 */
#include "core/content/ItemContents.h"

bool ItemContents::Load() { return LoadKeyed("Item content loading completed"); }

bool ShopContents::Load() { return LoadKeyed("shop content loading completed"); }

void ShopContents::IterateShops(const std::function<void(const ShopContent&)>& action) const {
    for (const ShopContent& row : shops) {
        if (!row.productId.empty()) action(row);
    }
}

bool PackageContents::Load() { return LoadKeyed("package content loading completed"); }
