#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class Image;
class IStatsService;

// A country flag. The player's own (isMine) shows the saved country and follows its changes.
class StatsUserFlagView final : public Component, public Injectable {
public:
    explicit StatsUserFlagView(bool isMine = false) : _isMine(isMine) {}

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService);
    void Start() override;
    void SetFlagIso(const std::string& iso);
    void OnCountryIsoChanged(const std::string& iso);

    void SetImage(Image& image) { _imageFlag = &image; }
    Image* ImageFlag() const { return _imageFlag.Get(); }

private:
    Ref<Image> _imageFlag;
    bool _isMine;
    std::shared_ptr<IStatsService> _statsService;
};

}  // namespace nk
