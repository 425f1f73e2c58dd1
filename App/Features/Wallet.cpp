/*
 * Ensures the wallet client and, if "wallet.simulatedAppInstalled" is on, provides a simulated
 * wallet app. That app takes its package id and RPC address from the client, so the two agree.
 */
#include "App/Feature.h"
#include "Engine/Core/Settings.h"
#include "Platform/Desktop/SimulatedWalletApp.h"
#include "Scripts/Network/KorvaneWalletClient.h"

namespace App
{
namespace
{
void InstallWalletApp()
{
    if (Settings::Bool("wallet.simulatedAppInstalled"))
        Provide<Platform::SimulatedWalletApp>(KorvaneWalletClient::WalletAppPackageId(),
                                              KorvaneWalletClient::RpcBaseUrl());
}
} // namespace

Feature WalletFeature()
{
    return {.ProvideDevices = InstallWalletApp, .AfterScene = [] { KorvaneWalletClient::Ensure(); }};
}
} // namespace App
