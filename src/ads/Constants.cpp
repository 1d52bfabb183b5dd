/*
 * Keeps the zone ids as statics shared by the whole program: Read overwrites all of them from the
 * settings source, and after ResetStatics they stay empty until Read runs again.
 */
#include "ads/Constants.h"

#include "platform/Settings.h"

std::string Constants::AppID;
std::string Constants::InterstitialZoneID;
std::string Constants::AdViewZoneID;
std::string Constants::CurrencyZoneID;

void Constants::Read() {
    const engine::SettingsSource& s = engine::Settings::Source();
    AppID = s.Get(engine::setting::kZoneAppId);
    InterstitialZoneID = s.Get(engine::setting::kZoneInterstitial);
    AdViewZoneID = s.Get(engine::setting::kZoneBanner);
    CurrencyZoneID = s.Get(engine::setting::kZoneRewarded);
}

void Constants::ResetStatics() {
    AppID.clear();
    InterstitialZoneID.clear();
    AdViewZoneID.clear();
    CurrencyZoneID.clear();
}
