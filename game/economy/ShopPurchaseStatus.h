#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class IShopService;
class ITranslateService;
class Text;

// The line under a shop that says how the last purchase went: cancelled, failed, waiting for
// approval, refused while another runs, or thanks. It listens only while its window lives.
class ShopPurchaseStatus final : public Component, public Injectable {
public:
    static constexpr int TextCancelled = 258;
    static constexpr int TextFailed = 259;
    static constexpr int TextPending = 260;
    static constexpr int TextInProgress = 261;
    static constexpr int TextThanks = 262;
    static constexpr int TextConnecting = 263;
    static constexpr int TextUnavailable = 267;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IShopService> shopService,
                   std::shared_ptr<ITranslateService> translateService);
    void Awake() override;
    void Start() override;

    // The text shown now (empty when there is nothing to say).
    std::string Shown() const;

private:
    void Show(int textId);

    Ref<Text> _label;
    bool _subscribed = false;
    int _shownId = 0;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<ITranslateService> _translateService;
};

}  // namespace nk
