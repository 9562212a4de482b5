#include "core/content/ItemContents.h"

#include "core/DebugUtil.h"

bool ItemContents::Load() {
    ConvertToDic(items);
    DebugUtil::Log("Item content loading completed");
    return true;
}

bool ShopContents::Load() {
    ConvertToDic(shops);
    DebugUtil::Log("shop content loading completed");
    return true;
}

void ShopContents::IterateShops(const std::function<void(const ShopContent&)>& action) const {
    for (const ShopContent& row : shops) {
        if (!row.productId.empty()) action(row);
    }
}

bool PackageContents::Load() {
    ConvertToDic(packages);
    DebugUtil::Log("package content loading completed");
    return true;
}
