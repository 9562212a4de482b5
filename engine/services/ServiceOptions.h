#pragma once
// The client's options that set up the simulated phone services:
//   --ads-unsupported, --ads-init-fails, --ads-no-fill, --ads-result finished|skipped|failed
//   --store-unavailable, --store-item ID:PRICE:CURRENCY (repeatable, e.g. gem_100:12.99:USD;
//     none: every product at the default price),
//   --store-outcome purchased|pending|cancelled|declined
//   --google-email EMAIL, --google-token-file FILE (the ID token stays off the command line)
//   --opened-by-notification ID
// Values are checked while parsing; a bad one ends the parse with its message.
namespace CLI {
class App;
}

namespace engine {

struct PhoneServiceSettings;

void AddPhoneServiceOptions(CLI::App& app, PhoneServiceSettings& settings);

}  // namespace engine
