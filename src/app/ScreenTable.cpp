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
    // name              made by                    its pictures                   may lead to
    {"SceneSplash",      &SceneSplash::scene,       &SceneSplash::pictures,        {"SceneMenu"}},
    {"SceneMenu",        &SceneMenu::scene,         &SceneMenu::pictures,          {"ScenePersetujuan", "SceneMore", "SceneBye"}},
    {"ScenePersetujuan", &ScenePersetujuan::scene,  &ScenePersetujuan::pictures,   {"SceneSetting", "SceneMenu"}},
    {"SceneSetting",     &SceneSetting::scene,      &SceneSetting::pictures,       {"SceneMenu"}},
    {"SceneMore",        &SceneMore::scene,         &SceneMore::pictures,          {"SceneMenu"}},
    {"SceneBye",         &SceneBye::scene,          &SceneBye::pictures,           {}},
    {"SceneRead01",      &SceneRead01::scene,       &SceneRead01::pictures,        {"SceneRead02"}},
    {"SceneRead02",      &SceneRead02::scene,       &SceneRead02::pictures,        {"SceneRead03"}},
    {"SceneRead03",      &SceneRead03::scene,       &SceneRead03::pictures,        {"SceneRead04"}},
    {"SceneRead04",      &SceneRead04::scene,       &SceneRead04::pictures,        {"SceneRead05"}},
    {"SceneRead05",      &SceneRead05::scene,       &SceneRead05::pictures,        {"SceneRead06"}},
    {"SceneRead06",      &SceneRead06::scene,       &SceneRead06::pictures,        {"SceneRead07"}},
    {"SceneRead07",      &SceneRead07::scene,       &SceneRead07::pictures,        {"SceneRead08"}},
    {"SceneRead08",      &SceneRead08::scene,       &SceneRead08::pictures,        {"SceneRead09"}},
    {"SceneRead09",      &SceneRead09::scene,       &SceneRead09::pictures,        {"SceneTamat"}},
    {"SceneTamat",       &SceneTamat::scene,        &SceneTamat::pictures,         {"SceneMenu"}},
    {"SceneGame01",      &SceneGame01::scene,       &SceneGame01::pictures,        {"SceneMenu"}},
    {"SceneGame02",      &SceneGame02::scene,       &SceneGame02::pictures,        {"SceneResult", "SceneMenu"}},
    {"SceneGame03",      &SceneGame03::scene,       &SceneGame03::pictures,        {"SceneResult", "SceneMenu"}},
    {"SceneGame04",      &SceneGame04::scene,       &SceneGame04::pictures,        {"SceneResult", "SceneMenu"}},
    {"SceneResult",      &SceneResult::scene,       &SceneResult::pictures,        {"SceneMenu"}},
};
// clang-format on

} // namespace

// Hands out a read-only view of the table and copies no entry. The table sits in an unnamed
// namespace, so other files can reach it only through this function. It is constexpr at namespace
// scope, which gives it static storage: the span, and pointers to its entries, stay good for the
// whole run, and a call made while other globals are still being initialised already finds the
// rows filled in. Entries come in the order written above, from SceneSplash to SceneResult. Each
// name in a row's last list is also the first column of some row, so renaming a screen means
// changing both places.
std::span<const Entry> all() {
    // The array converts to a span whose length is taken from the array's type: 21 rows now, so
    // size() is 21 and the last index is 20. A row added or removed changes that length by itself,
    // with no count to keep in step. The table must keep static storage, since a span owns nothing
    // and would dangle over a plain local array.
    return kScreens;
}

} // namespace screens
