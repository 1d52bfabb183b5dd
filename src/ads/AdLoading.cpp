/*
 * Shows and hides the ad prompts when AdEngine raises its static events, and runs the timed
 * loading bar. AdLoading subscribes while enabled and unsubscribes when disabled or destroyed, so
 * each event only switches a prompt object on or off. LoadingAd works apart from those events:
 * enabling it starts a coroutine that fills the bar and then deactivates its own object.
 */
#include "ads/AdLoading.h"

#include <string>

#include "ads/AdEngine.h"
#include "platform/Device.h"
#include "platform/UI.h"
#include "platform/World.h"

engine::Ref<AdLoading> AdLoading::instance;

void AdLoading::Start() {
    world().DontDestroyOnLoad(object());
    // The first one to start keeps both instance references; a later copy leaves them alone.
    if (instance) return;
    instance = this;
    AdLoadingInterface::instance = this;
}

void AdLoading::OnEnable() {
    engine::Ref<AdLoading> self(this);
    // Wraps a member function as a plain handler that tests the Ref at each call, so an event
    // raised after this object is gone does nothing.
    auto on = [self](void (AdLoading::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    // Each slot belongs to one event, and OnDisable hands it back by the same index, so the two
    // lists must change together.
    subscriptions_[0] = AdEngine::OnLoadingAd.Subscribe(on(&AdLoading::EnableAdPrompt));
    subscriptions_[1] = AdEngine::OnAdLoaded.Subscribe(on(&AdLoading::DisableAdPrompt));
    subscriptions_[2] = AdEngine::OnSorryPrompt.Subscribe(on(&AdLoading::EnableSorryPrompt));
    subscriptions_[3] = AdEngine::OnInterLoadingAd.Subscribe(on(&AdLoading::EnableInterAdPrompt));
    subscriptions_[4] = AdEngine::OnInterAdLoaded.Subscribe(on(&AdLoading::DisableInterAdPrompt));
}

void AdLoading::OnDisable() {
    AdEngine::OnLoadingAd.Unsubscribe(subscriptions_[0]);
    AdEngine::OnAdLoaded.Unsubscribe(subscriptions_[1]);
    AdEngine::OnSorryPrompt.Unsubscribe(subscriptions_[2]);
    AdEngine::OnInterLoadingAd.Unsubscribe(subscriptions_[3]);
    AdEngine::OnInterAdLoaded.Unsubscribe(subscriptions_[4]);
    // OnDestroy runs this method again, and the zeros keep that second pass from handing back
    // subscriptions already ended.
    for (engine::Subscription& s : subscriptions_) s = 0;
}

void AdLoading::OnDestroy() {
    OnDisable();
    if (instance != this) return;
    instance.reset();
    AdLoadingInterface::instance.reset();
}

void AdLoading::EnableAdPrompt() { SetActive(LoadingPrompt, true); }
void AdLoading::DisableAdPrompt() { SetActive(LoadingPrompt, false); }
void AdLoading::EnableSorryPrompt() { SetActive(SorryPrompt, true); }

void AdLoading::EnableInterAdPrompt() {
    // Only showing depends on the connection. Hiding has no such test, so a prompt shown before
    // the connection dropped still goes away.
    if (engine::Device::Get().reachability() != engine::Reachability::NotReachable)
        SetActive(InterLoadingPrompt, true);
}

void AdLoading::DisableInterAdPrompt() { SetActive(InterLoadingPrompt, false); }

void AdLoading::SorryOk() { SetActive(SorryPrompt, false); }

// ---------------------------------------------------------------- the bar

void LoadingAd::OnEnable() {
    // The same figure as kLoadSeconds in AdEngine, the time one network gets to answer.
    startTime = 15;
    routine_ = StartCoroutine(loadAd());
}

void LoadingAd::OnDisable() { StopCoroutine(routine_); }

void LoadingAd::OnDestroy() { StopCoroutine(routine_); }

void LoadingAd::Start1() { routine_ = StartCoroutine(loadAd()); }

engine::Routine LoadingAd::loadAd() {
    float elapsed = 0;
    while (true) {
        // Tested before the frame's time is added, so the frame that reaches the limit is still
        // drawn and the object goes on the next pass.
        if (elapsed >= startTime) {
            object().SetActive(false);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        // At 3.75 of 15 this gives 25: a fill of 0.25 and the text "25%". The text drops
        // fractions, and a long last frame can pass the end, 15.75 giving "105%".
        const float percentage = elapsed * 100 / startTime;
        if (loading) loading->SetFillAmount(percentage / 100);
        if (PERCENTAGE) PERCENTAGE->text = std::to_string(static_cast<int>(percentage)) + "%";
        co_await engine::NextFrame();
    }
}
