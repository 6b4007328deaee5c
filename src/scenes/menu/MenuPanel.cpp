/*
 * Moves panels by a relative kTravel, so a drop needs one matching rise to bring the panel back
 * where it waited.
 */
#include "scenes/menu/MenuPanel.h"

#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "scenes/menu/MenuHost.h"

using namespace eng;

void MenuPanelPiece::slideDown(Node* panel) {
    panel->runAction(bounceOut(moveBy(1.0, {0, -kTravel})));
}

void MenuPanelPiece::slideAway(Node* panel) {
    menu_.showMainMenu();
    panel->runAction(easeOut(moveBy(0.8, {0, kTravel}), 0.5f));
}
