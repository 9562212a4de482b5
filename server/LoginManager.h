#pragma once
// The account flows with the game server: the entry call, guest registration, login
// with the stored account and the two loads that fill the player state before the
// lobby, the Google link requests and the developer login. Each step of the login
// chain is sent from the previous step's answer handler, so one login runs to the
// lobby without further input.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "server/WWWRequest.h"

class MessagePanel;

class LoginManager {
public:
    using OnDelegate = std::function<void(int32_t type)>;

    // The failure code every flow sends when the title (or the prologue) must let the
    // player try again.
    static constexpr int32_t FailLogin = 2;

    // Set by the scene that runs the flow: it shows its message of that type and
    // disables its login buttons until the message is closed.
    static inline OnDelegate onDel;
    // The Google link's outcome where the scene has a UI hub: true once the account is
    // linked, false when the server refused the link (the option panel then shows its
    // link button as not linked and closes). Listeners remove themselves when they go.
    static inline engine::Event<bool> onAccountLink;

    // A request that cannot be sent fails its step; without a base address (the entry
    // server was unreachable, or its answer invalid) nothing but "enter2" can be sent.
    static bool HasBaseAddress();
    // A press that finds no base address asks for the entry answer again: `then` runs
    // once that answer gave one; otherwise the step fails through `onDel`.
    static void EnterAgain(std::function<void()> then);

    static void Enter(int32_t version, WWWResponseDelegate del);
    static void Register(std::string nick, uint8_t os, std::string currency, std::string email, std::string token);
    static void Login(std::string account, std::string password);
    static void LoadUser();
    static void LoadLeague();
    static void RegisterGoogle(std::string email, std::string token);
    static void LoginGoogle(std::string email, WWWResponseDelegate del);
    // `type` 1 keeps the linked account's data, 2 the guest's.
    static void ChangeGoogle(std::string email, std::string guest, int32_t type);
    static void DevLogin(int32_t id, WWWResponseDelegate del);

    static void OnRegister(const std::string& text);
    static void OnLogin(const std::string& text);
    static void OnLoadUser(const std::string& text);
    static void OnLoadLeague(const std::string& text);
    static void OnRegisterGoogle(const std::string& text);
    static void OnChangeGoogle(const std::string& text);

private:
    static bool RefuseOffline();
    static void ShowLinked(MessagePanel* popup);
};
