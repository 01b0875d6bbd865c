#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/online/LiederUserData.h"

namespace nk {

class AuthService;
class GameObject;
class Image;
class Text;
class Transform;
class WindowBase;

// One row of the leaderboard: place, name, cups, and an outline for the player's own row.
class LiederboardItem final : public Component {
public:
    void Run(const LiederUserData& data, int numberPlace, const std::string& uid);
    void EnableMyOutline();

    const std::string& Uid() const { return _uid; }
    bool IsOutlined() const;
    Text* NumberPlaceText() const { return _numberPlaceText.Get(); }
    Text* UserNameText() const { return _userNameText.Get(); }
    Text* CountCupsText() const { return _countCupsText.Get(); }

    // A row at its place under the list (index from 0).
    static LiederboardItem& Build(GameObject& parent, int index);

private:
    Ref<Text> _numberPlaceText, _userNameText, _countCupsText;
    Ref<GameObject> _myOutline;
    std::string _uid;
};

// The top rows of the cups leaderboard. It opens with a loading icon; Init lists the rows.
class LiederboardWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "LiederboardWindow";
    static constexpr int TitleTextId = 23;
    static constexpr int EmptyTextId = 277;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<AuthService> authService);
    void Init(const std::vector<std::pair<LiederUserData, std::string>>& rows);
    void Close();

    bool IsLoading() const;
    std::vector<LiederboardItem*> Items() const;
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    Ref<WindowBase> _windowBase;
    Ref<GameObject> _loadingIcon, _mainPanel, _emptyText;
    Ref<GameObject> _parentLiederboardItems;
    std::shared_ptr<AuthService> _authService;
    static const TemplateRegistration _template;
};

}  // namespace nk
