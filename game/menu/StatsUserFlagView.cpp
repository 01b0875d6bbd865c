/*
 * Shows a country's flag in an image, and for the player's own flag keeps it in step with the
 * saved country.
 */
#include "game/menu/StatsUserFlagView.h"

#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "game/data/IStatsService.h"
#include "game/ui/FlagsIso.h"

namespace nk {

void StatsUserFlagView::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>());
}

void StatsUserFlagView::Construct(std::shared_ptr<IStatsService> statsService) {
    _statsService = std::move(statsService);
}

void StatsUserFlagView::Start() {
    // Another player's flag stops here and shows only what SetFlagIso is given.
    if (!_isMine || !_statsService) return;
    // The saved country is drawn at once, because the subscription below reports only later
    // changes.
    SetFlagIso(_statsService->GetCountryIso());
    Ref<StatsUserFlagView> self(*this);
    _statsService->CountryIsoChanged.Add(*this, [self](std::string iso) {
        if (self) self->OnCountryIsoChanged(iso);
    });
}

void StatsUserFlagView::SetFlagIso(const std::string& iso) {
    if (Image* image = _imageFlag.Get()) image->SetSprite(FlagsIso::GetFlagByIso(iso));
}

void StatsUserFlagView::OnCountryIsoChanged(const std::string& iso) {
    SetFlagIso(iso);
}

}  // namespace nk
