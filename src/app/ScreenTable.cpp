// The book's screens by name: the one table that knows every screen (ScreenRegistry.h).
#include "games/SceneGame01.h"
#include "games/SceneGame02.h"
#include "games/SceneGame03.h"
#include "games/SceneGame04.h"
#include "games/SceneResult.h"
#include "scenes/SceneBye.h"
#include "scenes/SceneMenu.h"
#include "scenes/SceneMore.h"
#include "scenes/ScenePersetujuan.h"
#include "scenes/SceneSetting.h"
#include "scenes/SceneSplash.h"
#include "scenes/SceneTamat.h"
#include "scenes/ScreenRegistry.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"

namespace screens {
namespace {

// clang-format off
constexpr Entry kScreens[] = {
    {"SceneSplash",      &SceneSplash::scene},
    {"SceneMenu",        &SceneMenu::scene},
    {"ScenePersetujuan", &ScenePersetujuan::scene},
    {"SceneSetting",     &SceneSetting::scene},
    {"SceneMore",        &SceneMore::scene},
    {"SceneBye",         &SceneBye::scene},
    {"SceneRead01",      &SceneRead01::scene},
    {"SceneRead02",      &SceneRead02::scene},
    {"SceneRead03",      &SceneRead03::scene},
    {"SceneRead04",      &SceneRead04::scene},
    {"SceneRead05",      &SceneRead05::scene},
    {"SceneRead06",      &SceneRead06::scene},
    {"SceneRead07",      &SceneRead07::scene},
    {"SceneRead08",      &SceneRead08::scene},
    {"SceneRead09",      &SceneRead09::scene},
    {"SceneTamat",       &SceneTamat::scene},
    {"SceneGame01",      &SceneGame01::scene},
    {"SceneGame02",      &SceneGame02::scene},
    {"SceneGame03",      &SceneGame03::scene},
    {"SceneGame04",      &SceneGame04::scene},
    {"SceneResult",      &SceneResult::scene},
};
// clang-format on

} // namespace

// Gives a view of the static table: nothing is copied, and the span stays valid for the whole run.
// Each row pairs a name with the address of that class's scene function, so listing the screens
// builds none of them. The span takes its length from the array, so a new row needs no count
// changed elsewhere. The names are plain strings that other code spells out, as SceneGame01 does
// with "SceneMenu"; a row renamed here still compiles while such a caller goes on asking for the
// old name.
std::span<const Entry> all() {
    return kScreens;
}

} // namespace screens
