#pragma once
// The ZoneNetwork identifiers: the game's application and its three zones. Their values are settings
// (zone_app_id, zone_interstitial, zone_banner, zone_rewarded), read when the ad manager is made; empty
// when not set.
#include <string>

class Constants {
public:
    static std::string AppID;
    static std::string InterstitialZoneID;
    static std::string AdViewZoneID;    // banner views
    static std::string CurrencyZoneID;  // rewarded videos
    // Reads them from the settings.
    static void Read();
    static void ResetStatics();
};
