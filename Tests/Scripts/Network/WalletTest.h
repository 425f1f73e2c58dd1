#pragma once

#include "Engine/Core/Text.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
/// The app at its login screen, with the first chain read done and the wallet client's reports collected.
class WalletTest : public Journey
{
protected:
    using Wallet = KorvaneWalletClient;
    using enum Platform::SimulatedWalletApp::Behaviour;

    void SetUp() override
    {
        Launch();
        Listen();
        Rest();
        Server().ForgetRequests();
    }

    static Wallet& Client() { return *Wallet::Instance(); }

    /// Long enough for any chain of requests.
    void Rest() { Step(14); }

    void Listen()
    {
        Client().OnWalletAuthStatus.Subscribe(this, [this](const std::string& text) { Statuses.push_back(text); });
        Client().OnWalletAuthCompleted.Subscribe(
            this, [this](bool ok, const std::string& text, const std::string&) { Note(ok, text); });
        Client().OnEscrowTxResult.Subscribe(this, [this](bool ok, const std::string& text, const std::string& status,
                                                         const std::string& order, const std::string& action) {
            Note(ok, fmt::format("{}|{}|{}|{}", text, status, order, action));
        });
    }

    void Note(bool ok, const std::string& text) { Outcomes.push_back((ok ? "ok: " : "failed: ") + text); }
    Wallet::Completion Noted() { return std::bind_front(&WalletTest::Note, this); }
    /// What was reported since the last call, joined by semicolons.
    std::string Reported() { return Text::Join(std::exchange(Outcomes, {}), "; "); }

    void AnswerWith(std::string method, std::string path, std::string body, int status = 200)
    {
        Server().Answer(std::move(method), std::move(path),
                        Sandbox::Response::Bytes("application/json", std::move(body), status));
    }

    std::vector<std::string> Statuses;
    std::vector<std::string> Outcomes;
};
} // namespace Testing
