#pragma once

namespace nk {

// Registers the scene "UITestScene": a panel with a title, a status label
// ("RootUI/LayerRootUI_1/Panel/LabelStatus", "Ready"), a fill bar at 25 % with its caption, a
// button "Change" that sets the label to "Changed" and adds a quarter to the bar, a button
// "Throw" whose click throws, a drop-down and an input field; a few world sprites behind it.
// Safe to call more than once.
void RegisterUITestScene();

}  // namespace nk
