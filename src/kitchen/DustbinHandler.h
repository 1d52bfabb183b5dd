#pragma once
// The dustbin ("Dustbin/1000"): throws away one held item per visit of the chef (the burnt item first,
// then a raw ingredient, then a product; the right hand when both rank alike) and charges a quarter of
// the item's cost, at least 1 coin, against the level's earnings; a fee the earnings cannot cover is
// waived. Every item but the burnt one counts in the stored "TotalFeed_Dishes".
#include "platform/Object.h"

class PositionController;
class ChefHandler;
class AccessVariables;
class GameData;

class DustbinHandler : public engine::Behaviour<DustbinHandler> {
public:
    static constexpr int kServePosition = 6;
    static constexpr int kBurntItem = 110;
    static constexpr float kCoinCountSeconds = 0.5f;

    engine::Ref<PositionController> pc;
    engine::Ref<ChefHandler> ch;
    // While set, an arrival at the dustbin does nothing.
    bool isReached = false;
    int PosID = 0;
    engine::Ref<AccessVariables> access_var;
    engine::Ref<GameData> gamedata;
    // The level earnings at the last discard, before the fee, and the last fee.
    int totalLevelCoin = 0;
    int deducted = 0;

    static void Bind(engine::Methods<DustbinHandler>& m) {
        VELMORRA_BIND(m, DustbinHandler, DustbinStateStart);
        VELMORRA_BIND(m, DustbinHandler, TutorialHandler);
    }

    // The fee for throwing away an item of that cost: a quarter, rounded up, at least 1.
    static int Fee(int cost);

    void Awake() override;
    void OnTap() override;
    // The chef has arrived at the dustbin.
    void DustbinStateStart();
    // The dustbin's tap during the tutorial.
    void TutorialHandler();

private:
    void MoneyDeduction(int cost);
    void CoinUpdate(int newValue);
    void TotalCoinUpdated();
    void QueueWalk();
    void LookUpLevelObjects();
    bool FindLevelObjects();
};
