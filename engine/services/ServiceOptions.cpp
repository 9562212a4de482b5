/*
 * Registers command-line options whose callbacks write straight into the caller's settings while
 * the arguments are parsed. The settings must therefore outlive the parse, and a launch has to
 * come after it, since the services take their settings when they are built. Prices, items and the
 * token file are read by small helpers that report bad input as a CLI validation error, and
 * outcome words are mapped to enum values by the parser itself.
 */
#include "engine/services/ServiceOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <map>

#include "engine/files/Files.h"
#include "engine/services/PhoneServices.h"

namespace engine {
namespace {

// "12.99" as 12990000 millionths, exactly; none for anything else.
std::optional<int64_t> ParseMicros(std::string_view text) {
    // Works on whole numbers so that no price is rounded: "12.99" splits into 12 and 99, the 99 is
    // padded from two digits to six as 990000, and 12 * 1000000 + 990000 gives 12990000. Without a
    // dot the fraction is empty and counts as zero.
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // Twelve digits of whole units times a million stay below the int64_t limit, and more than six
    // decimals could not be held exactly.
    if (whole.empty() || whole.size() > 12 || fraction.size() > 6) return std::nullopt;
    int64_t units = 0, part = 0;
    // Comparing the end pointer rejects trailing characters: "12x" stops at the x.
    if (std::from_chars(whole.data(), whole.data() + whole.size(), units).ptr != whole.data() + whole.size()) {
        return std::nullopt;
    }
    if (!fraction.empty() &&
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), part).ptr != fraction.data() + fraction.size()) {
        return std::nullopt;
    }
    for (size_t i = fraction.size(); i < 6; ++i) part *= 10;
    // from_chars accepts a leading minus, so negative numbers get this far.
    if (units < 0 || part < 0) return std::nullopt;
    return units * 1000000 + part;
}

StoreItem ParseItem(const std::string& text) {
    // Splits at the first two colons: in gem_100:12.99:USD they are at 7 and 13, which leaves five
    // characters of price from position 8. An id cannot contain a colon, while a further one would
    // end up in the currency.
    size_t first = text.find(':');
    size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    if (second == std::string::npos) throw CLI::ValidationError("--store-item", "expected ID:PRICE:CURRENCY");
    StoreItem item;
    item.storeId = text.substr(0, first);
    std::optional<int64_t> micros = ParseMicros(std::string_view(text).substr(first + 1, second - first - 1));
    item.isoCurrencyCode = text.substr(second + 1);
    if (item.storeId.empty() || !micros || item.isoCurrencyCode.empty()) {
        throw CLI::ValidationError("--store-item", "expected ID:PRICE:CURRENCY, got " + text);
    }
    item.priceMicros = *micros;
    return item;
}

void ReadToken(GoogleSignInConfig& google, const std::string& path) {
    std::optional<std::string> text = Files::ReadAllText(path);
    // The message leaves out the path and the content.
    if (!text) throw CLI::ValidationError("--google-token-file", "cannot read the token file");
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r' || text->back() == ' ')) text->pop_back();
    // The e-mail and token options may come in either order, so whichever is first creates the
    // account. A token alone leaves the e-mail empty, and sign-in then fails as it does without an
    // account. An empty file leaves the token empty, which means a simulated one is issued.
    if (!google.account) google.account = GoogleAccount{};
    google.account->idToken = *text;
}

void AddAdsOptions(CLI::App& app, AdsConfig& ads) {
    app.add_flag_callback("--ads-unsupported", [&ads] { ads.supported = false; }, "Ads: the device has no ads service");
    app.add_flag("--ads-init-fails", ads.initFails, "Ads: initialisation fails");
    app.add_flag_callback("--ads-no-fill", [&ads] { ads.fill = false; }, "Ads: no ad to load");
    const std::map<std::string, AdShowResult> results = {
        {"finished", AdShowResult::Finished}, {"skipped", AdShowResult::Skipped}, {"failed", AdShowResult::Failed}};
    // The transformer turns the word into its enum value, ignoring case, and rejects words outside
    // the map.
    app.add_option("--ads-result", ads.showResult, "Ads: how a shown ad ends")
        ->transform(CLI::CheckedTransformer(results, CLI::ignore_case));
}

void AddStoreOptions(CLI::App& app, StoreConfig& store) {
    app.add_flag_callback("--store-unavailable", [&store] { store.available = false; }, "Store: purchasing unavailable");
    app.add_option_function<std::vector<std::string>>(
        "--store-item",
        [&store](const std::vector<std::string>& items) {
            // Items are appended, so those already in the settings stay on sale.
            for (const auto& item : items) store.items.push_back(ParseItem(item));
        },
        "Store: a product on sale, ID:PRICE:CURRENCY (none: every product at 1.00 USD)");
    const std::map<std::string, PurchaseOutcome> outcomes = {{"purchased", PurchaseOutcome::Purchased},
                                                             {"pending", PurchaseOutcome::PaymentPending},
                                                             {"cancelled", PurchaseOutcome::UserCancelled},
                                                             {"declined", PurchaseOutcome::PaymentDeclined}};
    app.add_option("--store-outcome", store.outcome, "Store: how purchases go")
        ->transform(CLI::CheckedTransformer(outcomes, CLI::ignore_case));
}

}  // namespace

void AddPhoneServiceOptions(CLI::App& app, PhoneServiceSettings& settings) {
    AddAdsOptions(app, settings.ads);
    AddStoreOptions(app, settings.store);
    GoogleSignInConfig& google = settings.google;
    app.add_option_function<std::string>(
        "--google-email",
        [&google](const std::string& email) {
            // Keeps a token that was read before the e-mail.
            if (!google.account) google.account = GoogleAccount{};
            google.account->email = email;
        },
        "Google sign-in: the account's e-mail (no account: sign-in fails)");
    app.add_option_function<std::string>(
        "--google-token-file", [&google](const std::string& path) { ReadToken(google, path); },
        "Google sign-in: a file holding the account's ID token (default: one the simulator issues)");
    app.add_option_function<int32_t>(
        "--opened-by-notification", [&settings](int32_t id) { settings.notifications.openedBy = id; },
        "Notifications: the app was opened by tapping this notification");
}

}  // namespace engine
