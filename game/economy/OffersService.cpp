/*
 * Takes timed offers from their trigger to the purchase. Initialize listens to the configs that
 * have no record in the save; a trigger leads to OnActivated, which writes a record with the
 * activation time and may open the window. From then on the saved records decide: the time and the
 * Purchased flag tell which offers the menu lists as lines, and IsShown tells which windows are
 * still to be opened. ApplyOffer grants the goods and marks the record.
 */
#include "game/economy/OffersService.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ILoadSaveService.h"
#include "game/economy/IShopService.h"
#include "game/economy/OfferContent.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

// Null data is replaced by an empty set, so the loops over the configs need no check of their own.
OffersService::OffersService(std::shared_ptr<OffersServiceData> data,
                             std::shared_ptr<IShopService> shopService, Container& container,
                             std::shared_ptr<ILoadSaveService> loadSaveService,
                             std::shared_ptr<IGlobalTimeService> globalTimeService,
                             std::shared_ptr<IUIFactoryService> uiFactoryService,
                             std::shared_ptr<IAdapterAnalyticsService> analyticsService)
    : _data(data ? std::move(data) : std::make_shared<OffersServiceData>()),
      _shopService(std::move(shopService)),
      _container(container),
      _loadSaveService(std::move(loadSaveService)),
      _globalTimeService(std::move(globalTimeService)),
      _uiFactoryService(std::move(uiFactoryService)),
      _analyticsService(std::move(analyticsService)) {}

OffersService::~OffersService() {
    // The handlers capture this, so the subscriptions go first. Nothing that happens while the
    // hooks are released can then call back into the dying service.
    _activations.clear();
    for (const auto& config : _data->OfferConfigs)
        if (config) config->ReleaseHooks();
}

void OffersService::Initialize() {
    for (const auto& config : _data->OfferConfigs) {
        if (!config) continue;
        const std::string id = config->GetProductId();
        // Any record, bought or not, means the offer was activated before, and it is not hooked
        // again.
        if (_loadSaveService->UserData().OffersGroupUserData.GetOfferData(id)) continue;
        if (_activations.count(id)) continue;  // two assets of one product: the first one counts
        // Listen before hooking: a trigger may fire while it is being hooked.
        std::weak_ptr<OfferConfig> weak = config;
        // The config holds the event, so a strong pointer to it in the handler could keep the
        // config alive through itself. The weak one is locked only for the length of the call.
        _activations[id] = config->Activated.Subscribe([this, weak](TypeOffer type) {
            if (auto c = weak.lock()) OnActivated(c, type);
        });
        config->InitHandler(_container);
    }
}

// Returns the largest of the network time, the saved activation times and the last result, so it
// never runs backwards. With a record activated at 5000 and a clock at 4000 the answer is 5000,
// and that offer counts as just started rather than as started in the future.
int64_t OffersService::Now() const {
    int64_t now = _globalTimeService->GetCurrentTotalSeconds();
    for (const auto& record : _loadSaveService->UserData().OffersGroupUserData.OffersUserData)
        now = std::max(now, record.TimeActivated);
    _latestNow = std::max(_latestNow, now);
    return _latestNow;
}

// Writes the record that starts an offer, at most one for each product. An offer turned away by
// the check on the player's purchases leaves no record and keeps its subscription, so a later
// trigger can still get through.
void OffersService::OnActivated(const std::shared_ptr<OfferConfig>& config, TypeOffer type) {
    const std::string id = config->GetProductId();
    auto& group = _loadSaveService->UserData().OffersGroupUserData;
    if (group.GetOfferData(id)) return;
    // Conversion offers wait for a player who bought none yet, progressive ones for a buyer.
    if (group.UserIsCovered != (type == TypeOffer::Progressive)) return;
    // Offers run on the network clock: one triggered before the clock has its time waits for it,
    // so the device's clock never starts an offer (and a replayed run writes the same save).
    if (!_globalTimeService->IsCompleteLoaded()) {
        // The set lets one callback wait for each product; further triggers in the meantime end
        // here.
        if (!_waitingForTime.insert(id).second) return;
        std::weak_ptr<OfferConfig> weak = config;
        _globalTimeService->InvokeActionAfterLoaded(_lifetime, [this, weak, type, id] {
            // The id leaves the set before OnActivated runs again from the top. All checks are
            // repeated, because a record or a first purchase may have appeared during the wait.
            if (!_waitingForTime.erase(id)) return;
            if (auto waiting = weak.lock()) OnActivated(waiting, type);
        });
        return;
    }
    const int64_t now = Now();
    group.OffersUserData.push_back(OfferUserData{id, false, now, false});
    _loadSaveService->Save();
    // The record now stands for the activation, so the trigger is no longer listened to.
    _activations.erase(id);
    // Without an immediate window IsShown stays false, and CheckIsNotShownOffer can open it later.
    if (!config->ShowImmediately) return;
    try {
        ShowWindowOffer(config, now);
    } catch (const std::exception& e) {
        // e.g. a scene without a UI root: the menu's check opens it later
        Log::Warning("Offers: the window of " + id + " waits for the menu: " + e.what());
    }
}

std::shared_ptr<OfferConfig> OffersService::GetOfferConfigByProductId(const std::string& productId) const {
    return _data->GetOfferConfig(productId);
}

// Creates the frame first, then the content inside it, and only then runs the frame, because Run
// reads the title from content that is already running.
void OffersService::ShowWindowOffer(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    if (!offerConfig) return;
    const std::string id = offerConfig->GetProductId();
    auto* wrapper = _uiFactoryService->CreateElementUI<OfferViewWrapper>(OfferWindowPath);
    OfferContent* content = nullptr;
    try {
        content = InstOfferContent(offerConfig, wrapper->GetOfferContentParent(), timeActivated);
    } catch (...) {
        // A failed content would leave an empty frame on screen. The frame is removed and the
        // exception goes on to the caller; OnActivated catches the standard ones.
        Destroy(&wrapper->gameObject());
        throw;
    }
    wrapper->Run(*content);
    // marked only once it is on screen, so an offer that could not be shown is shown later
    if (OfferUserData* record = _loadSaveService->UserData().OffersGroupUserData.GetOfferData(id)) {
        record->IsShown = true;
        _loadSaveService->Save();
    }
    if (_analyticsService)
        _analyticsService->SendEvent(NameEventShownOfferWindow, NameParameterEventProductId, id);
}

OfferContent* OffersService::InstOfferContent(std::shared_ptr<OfferConfig> offerConfig, Transform& parent,
                                              int64_t timeActivated) {
    auto* content = _uiFactoryService->CreateElementUI<OfferContent>(offerConfig->OfferContentPath, parent);
    content->Run(std::move(offerConfig), timeActivated);
    return content;
}

void OffersService::InstOffersLines(Transform& offerLineParent) {
    for (const std::string& id : _data->GetAllProductIds()) {
        if (!IsAvailableOffer(id)) continue;
        // The lookup needs no null check, since IsAvailableOffer has just returned false for
        // products without a record.
        const int64_t timeActivated =
            _loadSaveService->UserData().OffersGroupUserData.GetOfferData(id)->TimeActivated;
        auto* line = _uiFactoryService->CreateElementUI<OfferViewWrapper>(OfferLine, offerLineParent);
        // the newest offer stands on top
        line->transform().SetAsFirstSibling();
        OfferContent* content =
            InstOfferContent(GetOfferConfigByProductId(id), line->GetOfferContentParent(), timeActivated);
        line->Run(*content);
    }
}

bool OffersService::IsAvailableOffer(const std::string& productId) const {
    const auto config = _data->GetOfferConfig(productId);
    const OfferUserData* record = _loadSaveService->UserData().OffersGroupUserData.GetOfferData(productId);
    if (!config || !record || record->Purchased) return false;
    // An offer of 60 minutes activated at 10000 is available while Now() - 3600 < 10000, so up to
    // 13599; at 13600 it is over. The cast makes the multiplication 64-bit, so long durations do
    // not overflow.
    return Now() - static_cast<int64_t>(config->TimeActionMinutes) * 60 < record->TimeActivated;
}

void OffersService::ApplyOffer(const OfferConfig& offerConfig) {
    const std::string id = offerConfig.GetProductId();
    {
        const OfferUserData* record = _loadSaveService->UserData().OffersGroupUserData.GetOfferData(id);
        if (record && record->Purchased) {
            // a second completion of one purchase: the goods went out with the first
            Log::Warning("Offers: " + id + " is already bought; nothing granted again");
            return;
        }
    }
    // The goods go out before the record is marked, so a grant that throws leaves the offer
    // unbought.
    offerConfig.ApplyPurchase(_container);
    if (_analyticsService)
        _analyticsService->SendEvent(NameEventPurchaseOffer, NameParameterEventProductId, id);
    // the grant saved the tree: look the record up again
    auto& group = _loadSaveService->UserData().OffersGroupUserData;
    // A purchase without a record gets one here, already bought and shown. A second completion
    // then finds it and grants nothing.
    if (OfferUserData* record = group.GetOfferData(id))
        record->Purchased = true;
    else
        group.OffersUserData.push_back(OfferUserData{id, true, Now(), true});
    // Read before the flag is set, so UserCovered is raised for the first purchase alone, and only
    // after the save holds the new state.
    const bool firstPurchase = !group.UserIsCovered;
    group.UserIsCovered = true;
    _loadSaveService->Save();
    if (firstPurchase) UserCovered.Raise();
}

void OffersService::CheckIsNotShownOffer() {
    // This is a copy on purpose: ShowWindowOffer changes and saves the same records while the loop
    // runs.
    const auto records = _loadSaveService->UserData().OffersGroupUserData.OffersUserData;
    for (const OfferUserData& record : records) {
        if (record.IsShown) continue;
        // bought from a menu line before its window was seen: never offered again
        if (record.Purchased) continue;
        auto config = GetOfferConfigByProductId(record.ProductId);
        if (!config) continue;
        ShowWindowOffer(config, record.TimeActivated);
        // One window for each call; the next unshown offer waits for the next check.
        return;
    }
}

// Starts an offer directly, past its trigger, the rule on earlier purchases and the wait for the
// network clock.
void OffersService::TestActivateShowOffer(const std::string& productId) {
    auto config = GetOfferConfigByProductId(productId);
    if (!config) {
        Log::Warning("Offers: no offer " + productId);
        return;
    }
    const int64_t now = Now();
    _loadSaveService->UserData().OffersGroupUserData.OffersUserData.push_back(
        OfferUserData{productId, false, now, false});
    _loadSaveService->Save();
    ShowWindowOffer(config, now);
}

}  // namespace nk
