/*
 * Shows a two-stage gift screen that pays coins once and then leaves for the menu. Santa_2_Start,
 * called by a clip, swaps the stages; the box's button then runs Santa_Box_Btn, which opens the
 * box, pays and schedules the menu load.
 */
#include "menu/SantaHandler.h"

#include "data/GameData.h"
#include "data/PlayerPrefsX.h"
#include "data/Wallet.h"
#include "menu/SoundManager.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {

void Play(const char* sound) {
    engine::Object* o = engine::Find("Engine");
    if (SoundManager* manager = o ? o->Get<SoundManager>() : nullptr) manager->PlayingSound(sound);
}

}  // namespace

void SantaHandler::Santa_Box_Btn() {
    if (collected_) return;
    // Latched before anything is paid, so a second press during the 2-second wait neither pays
    // again nor schedules another load.
    collected_ = true;
    PlayerPrefsX::SetBool(kSantaComeKey, false);
    if (Santa2) {
        if (engine::Object* gift = Santa2->Child("Santa_Gift")) gift->SetActive(true);
        engine::Object* box = Santa2->Child("Santa_Box");
        if (engine::Image* picture = box ? box->Get<engine::Image>() : nullptr)
            picture->sprite = santa_sprite;
    }
    engine::Object* o = engine::Find("GameData");
    if (GameData* data = o ? o->Get<GameData>() : nullptr)
        Wallet(*data).AddCoins(kGiftCoins);
    else
        engine::Debug::LogError("no saved game to pay the seasonal gift into");
    // Scheduled on both paths above: without a saved game the coins are lost, but the player still
    // reaches the menu.
    Invoke(VELMORRA_OWN(startGameAfterSanta), kMenuDelay);
}

void SantaHandler::startGameAfterSanta() { world().LoadScreen("MainMenu"); }

void Santa_event::Santa_2_Start() {
    if (!SH) return;
    if (SH->santa) SH->santa->SetActive(false);
    if (SH->Santa2) SH->Santa2->SetActive(true);
}

void Santa_event::HOHO_Sound() { Play("HOHOHO"); }

void Santa_event::Gift_Collect() { Play("MachineSplash"); }
