#pragma once
// Helpers of the catalogue tests, on top of the game-server fixture.
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "server/HttpManager.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/DefaultAnswers.h"

class CatalogueFixture : public ServerFixture {
protected:
    // Every answer handled and nothing left on the wire.
    bool RunUntilAnswered() {
        return RunUntil([] {
            HttpManager* manager = HttpManager::Instance();
            return manager && manager->PendingCount() == 0 && engine::HttpClient::Shared().InFlight() == 0;
        });
    }

    // Where the client posts a path: "enter2" at the entry address, "dev-login" under
    // the developer base, the rest under the game base.
    static std::string RoutePath(const std::string& path) {
        if (path == "enter2") return "/enter2";
        if (path == "dev-login") return "/dev/dev-login";
        return "/api/" + path;
    }
};

// Each field of a record written on its own, in declaration order, with its name: two
// records agree field for field when these lists are equal.
template <class T>
std::vector<std::pair<std::string, std::string>> FieldTexts(const T& value) {
    constexpr auto names = engine::json::Access::Names<T>();
    auto fields = engine::json::Access::Tie(value);
    std::vector<std::pair<std::string, std::string>> out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (out.emplace_back(std::string(names[I]), engine::json::Write(std::get<I>(fields))), ...);
    }(std::make_index_sequence<names.size()>{});
    return out;
}
