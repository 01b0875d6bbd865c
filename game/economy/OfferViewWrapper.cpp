/*
 * Ties a frame to the offer content it shows. Run takes the title from the content and subscribes
 * to its purchase and time-over events, both of which lead to WindowClose; a line also gets its
 * tap wired to Buy. WindowClose then removes the frame in the way its type calls for.
 */
#include "game/economy/OfferViewWrapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/OfferContent.h"
#include "game/ui/WindowBase.h"

namespace nk {

// A frame with no content parent, or whose parent is gone, offers its own transform instead.
Transform& OfferViewWrapper::GetOfferContentParent() const {
    GameObject* parent = _offerContentParent.Get();
    return parent ? parent->transform() : transform();
}

void OfferViewWrapper::Run(OfferContent& offerContent) {
    // Only the first content counts. A second call would subscribe again, and one tap on a line
    // would then buy twice.
    if (_running) return;
    _running = true;
    _offerContent = &offerContent;
    // Subscriptions end with this frame, so a frame gone unsubscribes from both.
    AddSubscription(offerContent.OfferPurchase.Subscribe([this] { WindowClose(); }));
    AddSubscription(offerContent.TimeOver.Subscribe([this] { WindowClose(); }));
    if (Text* t = _titleText.Get()) t->SetText(offerContent.GetTitleNameText());
    if (_type == OfferViewWrapperType::Line)
        if (Button* line = _buttonLine.Get()) {
            Ref<OfferContent> content(offerContent);
            AddSubscription(line->OnClick.Subscribe([content] {
                if (OfferContent* c = content.Get()) c->Buy();
            }));
        }
}

void OfferViewWrapper::WindowClose() {
    if (_type == OfferViewWrapperType::Line) {
        Destroy(&gameObject());
        return;
    }
    if (WindowBase* window = _windowBase.Get()) {
        // Purchase and time-over can both arrive, so a window already closing is left alone.
        if (!window->IsClosing()) window->Close();
    } else {
        Destroy(&gameObject());
    }
}

}  // namespace nk
