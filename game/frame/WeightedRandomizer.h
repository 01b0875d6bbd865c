#pragma once
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/frame/EngineRandomizationProvider.h"
#include "game/frame/WeightedChance.h"

namespace nk {

// Draws one of several values by weight. The weights are chances that should add up to 1;
// the smallest weights sit first.
template <typename T>
class WeightedRandomizer {
public:
    std::shared_ptr<IRandomizationProvider> Provider() const { return _provider; }
    void SetProvider(std::shared_ptr<IRandomizationProvider> provider) { _provider = std::move(provider); }

    void AddOrUpdateWeight(const T& value, float weight) {
        if (weight == 0) throw std::invalid_argument("weighted value cannot have a 0% chance.");
        auto it = Find(value);
        if (it != _weights.end())
            it->Weight = weight;
        else
            _weights.push_back(WeightedChance<T>{value, weight, 0});
        _adjusted = false;
    }

    void RemoveWeight(const T& value) {
        auto it = Find(value);
        if (it != _weights.end()) _weights.erase(it);
        _adjusted = false;
    }

    void ClearWeights() {
        _weights.clear();
        _adjusted = false;
    }

    void CalculateAdjustedWeights() {
        std::stable_sort(
            _weights.begin(), _weights.end(),
            [](const WeightedChance<T>& a, const WeightedChance<T>& b) { return a.Weight < b.Weight; });
        float sum = 0;
        for (auto& entry : _weights) {
            sum += entry.Weight;
            entry.AdjustedWeight = sum;
        }
        std::stable_sort(_weights.begin(), _weights.end(),
                         [](const WeightedChance<T>& a, const WeightedChance<T>& b) {
                             return a.AdjustedWeight < b.AdjustedWeight;
                         });
        _adjusted = true;
    }

    T GetNext() {
        if (_weights.empty()) throw std::logic_error("weighted picker has no values to draw from");
        if (!_provider) _provider = std::make_shared<EngineRandomizationProvider>();
        if (!_adjusted) CalculateAdjustedWeights();
        double draw = _provider->NextRandomValue();
        for (const auto& entry : _weights)
            if (draw <= entry.AdjustedWeight) return entry.Value;
        // A draw above every cumulative weight (a sum just under 1 in single precision, or a
        // draw of exactly 1) belongs to the last value rather than to none.
        return _weights.back().Value;
    }

    // The entries in stored order.
    const std::vector<WeightedChance<T>>& Weights() const { return _weights; }

private:
    auto Find(const T& value) {
        return std::find_if(_weights.begin(), _weights.end(),
                            [&](const WeightedChance<T>& e) { return e.Value == value; });
    }

    std::vector<WeightedChance<T>> _weights;
    bool _adjusted = false;
    std::shared_ptr<IRandomizationProvider> _provider;
};

}  // namespace nk
