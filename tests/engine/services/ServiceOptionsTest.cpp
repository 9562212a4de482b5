/*
 * Feeds command-line arguments through the phone service options and checks the settings they fill
 * in. A helper builds a new CLI11 app for each call and turns a parse error into its message, so
 * an empty string means success. The tests cover an empty command line, a full one, and values
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/ServiceOptions.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

// Parses the arguments as the client would; the error message, empty on success.
std::string Parse(std::vector<std::string> args, PhoneServiceSettings& settings) {
    CLI::App app;
    AddPhoneServiceOptions(app, settings);
    // The parser takes the first entry as the program's name, so without this the first real
    // option would be lost.
    args.insert(args.begin(), "client");
    // Filled only after the insert, which may move the strings. These pointers look into args, so
    // it must not change again before the parse.
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    return "";
}

TEST(ServiceOptionsTest, DefaultsLeaveEveryServiceWorking) {
    PhoneServiceSettings settings;
    ASSERT_EQ(Parse({}, settings), "");
    EXPECT_TRUE(settings.ads.supported);
    EXPECT_TRUE(settings.ads.fill);
    EXPECT_TRUE(settings.store.available);
    EXPECT_TRUE(settings.store.items.empty());
    EXPECT_FALSE(settings.google.account.has_value());
    EXPECT_FALSE(settings.notifications.openedBy.has_value());
}

TEST(ServiceOptionsTest, EveryOptionReachesItsService) {
    Log::SetStderr(false);
    testsupport::TempDataFolder folder;
    // The file ends in a newline that the expected token lacks, so reading it has to strip the
    // line end. The unnamed stream closes here, before the parse opens the file.
    std::ofstream(folder.File("token")) << "eyJ-secret\n";
    PhoneServiceSettings settings;
    ASSERT_EQ(Parse({"--ads-unsupported", "--ads-no-fill", "--ads-init-fails", "--ads-result", "skipped",
                     "--store-unavailable", "--store-item", "gem_100:12.99:USD", "--store-item", "gem_500:49:KRW",
                     "--store-outcome", "pending", "--google-email", "player@example.com", "--google-token-file",
                     folder.File("token"), "--opened-by-notification", "7"},
                    settings),
              "");
    EXPECT_FALSE(settings.ads.supported);
    EXPECT_FALSE(settings.ads.fill);
    EXPECT_TRUE(settings.ads.initFails);
    EXPECT_EQ(settings.ads.showResult, AdShowResult::Skipped);
    EXPECT_FALSE(settings.store.available);
    ASSERT_EQ(settings.store.items.size(), 2u);
    EXPECT_EQ(settings.store.items[0].storeId, "gem_100");
    // Prices are held in millionths of the currency unit: 12.99 becomes 12990000, and 49 without
    // decimals becomes 49000000.
    EXPECT_EQ(settings.store.items[0].priceMicros, 12990000);
    EXPECT_EQ(settings.store.items[1].priceMicros, 49000000);
    EXPECT_EQ(settings.store.items[1].isoCurrencyCode, "KRW");
    EXPECT_EQ(settings.store.outcome, PurchaseOutcome::PaymentPending);
    ASSERT_TRUE(settings.google.account.has_value());
    EXPECT_EQ(settings.google.account->email, "player@example.com");
    EXPECT_EQ(settings.google.account->idToken, "eyJ-secret");
    // Comparing the optional with a number also fails when it is empty, so no separate check is
    // needed.
    EXPECT_EQ(settings.notifications.openedBy, 7);
}

TEST(ServiceOptionsTest, BadValuesEndTheParse) {
    // Each row breaks one rule: an unknown ad result, a price with two points, a missing currency,
    // an empty id, a negative price, an unknown outcome, and a token file that does not exist. The
    // first row spells out its type because the loop cannot deduce it from nested braces alone.
    for (std::vector<std::string> args : {std::vector<std::string>{"--ads-result", "maybe"},
                                          {"--store-item", "gem_100:12.9.9:USD"},
                                          {"--store-item", "gem_100:12.99"},
                                          {"--store-item", ":1:USD"},
                                          {"--store-item", "gem:-1:USD"},
                                          {"--store-outcome", "free"},
                                          {"--google-token-file", "/nonexistent/token"}}) {
        PhoneServiceSettings settings;
        Log::SetStderr(false);
        // The failure text prints two entries, so a new row needs at least an option and a value.
        EXPECT_NE(Parse(args, settings), "") << args[0] << " " << args[1];
    }
}

}  // namespace
